#include <gtest/gtest.h>

#include <limits>

#include "declared_skip.h"

namespace {

// Under sanitizers, the first error ends the run: an error that is only
// reported (a sanitizer left to recover) lets every test pass over it.
TEST(SanitizerDeathTest, StopsAtTheFirstError) {
  if (!SANITIZED) SKIP_BECAUSE("built without sanitizers");
  volatile int biggest = std::numeric_limits<int>::max();
  volatile int sum = 0;
  EXPECT_DEATH(sum = biggest + 1, "runtime error");
  static_cast<void>(sum);
}

}  // namespace
