#include "child_process.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A missing tool must fail the test that needs it, by name, rather than look
// like a child that exited with 127 and said nothing.
TEST(RunChildTest, NamesAProgramThatCannotStart) {
  try {
    runChild({.argv = {"biggest-smallest-no-such-program"}});
    FAIL() << "runChild started a program that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot start biggest-smallest-no-such-program: No such file "
              "or directory");
  }
}

TEST(IsOnPathTest, FindsShAndNotAMissingProgram) {
  EXPECT_TRUE(isOnPath("sh"));
  EXPECT_FALSE(isOnPath("biggest-smallest-no-such-program"));
}

}  // namespace
