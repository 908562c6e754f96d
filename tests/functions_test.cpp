/*
 * Checks getBiggest and getSmallest with a separate table for each, then both together against
 * std::max and std::min. A row holds one expected result, and the fixture it is instantiated for
 * decides which function must return it. Test names and printed cases come from the shared helpers
 * in named_case.h.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "named_case.h"

// Declared here as any other caller of the two functions declares them.
int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

namespace {

// The helpers in named_case.h require a field called name that converts to std::string. What
// expected means depends on the table: 5, 1, 1 gives 5 for getBiggest but 1 for getSmallest.
struct Case {
  const char* name;
  int a, b, c;
  int expected;
};

// Kept apart from GetSmallestTest because a table runs through every TEST_P of its fixture; with a
// shared one, rows expecting the smallest would also be checked against getBiggest.
class GetBiggestTest : public testing::TestWithParam<Case> {};

TEST_P(GetBiggestTest, ReturnsTheLargestArgument) {
  const Case& t = GetParam();
  EXPECT_EQ(getBiggest(t.a, t.b, t.c), t.expected);
}

// A comparison made by subtracting would overflow at the ends of the range.
INSTANTIATE_TEST_SUITE_P(
    , GetBiggestTest,
    testing::Values(
        Case{"AllEqual", 4, 4, 4, 4}, Case{"TiedInAAndB", 5, 5, 1, 5},
        Case{"TiedInAAndC", 5, 1, 5, 5}, Case{"TiedInBAndC", 1, 5, 5, 5},
        Case{"InA", 9, 1, 2, 9}, Case{"InB", 1, 9, 2, 9},
        Case{"InC", 1, 2, 9, 9}, Case{"AllNegative", -3, -7, -1, -1},
        Case{"IntMaxInA", INT_MAX, INT_MIN, 0, INT_MAX},
        Case{"IntMaxInB", 0, INT_MAX, INT_MIN, INT_MAX},
        Case{"IntMaxInC", INT_MIN, 0, INT_MAX, INT_MAX},
        Case{"IntMaxAboveTwoIntMin", INT_MIN, INT_MAX, INT_MIN, INT_MAX}),
    caseName<Case>);

class GetSmallestTest : public testing::TestWithParam<Case> {};

TEST_P(GetSmallestTest, ReturnsTheSmallestArgument) {
  const Case& t = GetParam();
  EXPECT_EQ(getSmallest(t.a, t.b, t.c), t.expected);
}

// With the empty prefix, a test is named GetSmallestTest.ReturnsTheSmallestArgument/InA.
// NegativesAndZero catches a comparison by magnitude, which would return 0 instead of -7.
INSTANTIATE_TEST_SUITE_P(
    , GetSmallestTest,
    testing::Values(
        Case{"AllEqual", 4, 4, 4, 4}, Case{"TiedInAAndB", 1, 1, 5, 1},
        Case{"TiedInAAndC", 1, 5, 1, 1}, Case{"TiedInBAndC", 5, 1, 1, 1},
        Case{"InA", 1, 8, 9, 1}, Case{"InB", 8, 1, 9, 1},
        Case{"InC", 8, 9, 1, 1}, Case{"NegativesAndZero", -3, -7, 0, -7},
        Case{"IntMinInA", INT_MIN, 0, INT_MAX, INT_MIN},
        Case{"IntMinInB", INT_MAX, INT_MIN, 0, INT_MIN},
        Case{"IntMinInC", 0, INT_MAX, INT_MIN, INT_MIN},
        Case{"IntMinBelowTwoIntMax", INT_MAX, INT_MIN, INT_MAX, INT_MIN}),
    caseName<Case>);

// Every ordered triple drawn from these values, so every order of every
// combination, ties included.
constexpr int sampleValues[] = {INT_MIN, INT_MIN + 1, -2,          -1,     0,
                                1,       2,           INT_MAX - 1, INT_MAX};

// Equal values are drawn too, since each loop runs over the whole array: 9 * 9 * 9 = 729 triples.
TEST(GetBiggestAndGetSmallestTest, AgreeWithStdMaxAndStdMinOnEveryOrder) {
  for (int a : sampleValues) {
    for (int b : sampleValues) {
      for (int c : sampleValues) {
        // The streamed arguments identify the failing triple, as this test has no case name to
        // show it.
        ASSERT_EQ(getBiggest(a, b, c), std::max({a, b, c}))
            << a << ", " << b << ", " << c;
        ASSERT_EQ(getSmallest(a, b, c), std::min({a, b, c}))
            << a << ", " << b << ", " << c;
      }
    }
  }
}

}  // namespace
