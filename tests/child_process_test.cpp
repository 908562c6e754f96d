#include "child_process.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A missing tool must fail the test that needs it, by name, rather than look
// like a child that exited with 127 and said nothing. The program is named by
// a path, which is not looked up on PATH, so that the reason does not depend
// on the caller's PATH (a directory in it that cannot be searched gives
// EACCES); a path under a device file cannot exist.
TEST(RunChildTest, NamesAProgramThatCannotStart) {
  try {
    runChild({.argv = {"/dev/null/biggest-smallest-no-such-program"}});
    FAIL() << "runChild started a program that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot start /dev/null/biggest-smallest-no-such-program: Not a "
              "directory");
  }
}

TEST(IsOnPathTest, FindsShAndNotAMissingProgram) {
  EXPECT_TRUE(isOnPath("sh"));
  EXPECT_FALSE(isOnPath("biggest-smallest-no-such-program"));
}

}  // namespace
