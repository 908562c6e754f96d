#pragma once

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// declared_skips.h is written by tests/CMakeLists.txt: whether skips must be
// declared (in CI) and the skips that the build's preset declares, each a
// pattern of test names and the reason the tests give.
#include "declared_skips.h"

// In CI, a test skips only where its preset declares that skip and its
// reason; any other skip fails, as it would hide what the test checks.
inline bool skipIsDeclared(const std::string& reason) {
  if (!SKIPS_MUST_BE_DECLARED) return true;
  const testing::TestInfo& test =
      *testing::UnitTest::GetInstance()->current_test_info();
  const std::string name =
      std::string(test.test_suite_name()) + "." + test.name();
  // std::any_of, not std::ranges::any_of, which libc++ 14 lacks.
  return std::any_of(declaredSkips.begin(), declaredSkips.end(),
                     [&](const DeclaredSkip& skip) {
                       return skip.tests != nullptr &&
                              fnmatch(skip.tests, name.c_str(), 0) == 0 &&
                              reason == skip.reason;
                     });
}

// Skips the test, saying why: in CI, only where the skip is declared.
#define SKIP_BECAUSE(why)                                                \
  do {                                                                   \
    const std::string reason_(why);                                      \
    if (skipIsDeclared(reason_)) GTEST_SKIP() << reason_;                \
    FAIL() << "skips, and its preset does not declare it: \"" << reason_ \
           << '"';                                                       \
  } while (false)
