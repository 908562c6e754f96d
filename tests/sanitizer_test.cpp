#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "declared_skip.h"

namespace {

// Under each sanitizer that the build's flags ask for, the first error ends
// the run: an error that is only reported (a sanitizer left to recover) lets
// every test pass over it.
TEST(SanitizerDeathTest, AddressSanitizerStopsAtTheFirstError) {
  if (!ADDRESS_SANITIZED) SKIP_BECAUSE("built without this sanitizer");
  // On the heap, where UBSan's bounds check cannot see the array's size.
  const std::unique_ptr<int[]> values = std::make_unique<int[]>(1);
  volatile int past = 1;
  EXPECT_DEATH(values.get()[past] = 1, "heap-buffer-overflow");
}

TEST(SanitizerDeathTest, UndefinedBehaviorSanitizerStopsAtTheFirstError) {
  if (!UNDEFINED_SANITIZED) SKIP_BECAUSE("built without this sanitizer");
  volatile int biggest = std::numeric_limits<int>::max();
  volatile int sum = 0;
  EXPECT_DEATH(sum = biggest + 1, "runtime error");
  static_cast<void>(sum);
}

}  // namespace
