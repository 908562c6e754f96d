/*
 * Checks getBiggest and getSmallest against hand-written triples and then against the standard
 * library. Each triple carries both expected results, and both parameterized tests run on it, so
 * one new row in a table exercises both functions. The last test needs no table: it walks a grid
 * of sample values and takes its expected results from std::max and std::min.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

// Declared here as any other caller of the program's functions declares them.
int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

namespace {

// Rows fill the fields by position: {"AB", 5, 5, 1, 5, 1} passes 5, 5, 1 and expects 5 as the
// biggest and 1 as the smallest. Reordering the int fields would still compile but change what
// each row means.
struct Triple {
  // Becomes the end of a test's name, so it must be unique within its table and hold no spaces or
  // punctuation.
  const char* name;
  int a, b, c;
  int biggest, smallest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Triple.
void PrintTo(const Triple& t, std::ostream* out) {
  *out << '(' << t.a << ", " << t.b << ", " << t.c << ')';
}

class ExtremumTest : public testing::TestWithParam<Triple> {};

TEST_P(ExtremumTest, GetBiggest) {
  const Triple& t = GetParam();
  EXPECT_EQ(getBiggest(t.a, t.b, t.c), t.biggest);
}

TEST_P(ExtremumTest, GetSmallest) {
  const Triple& t = GetParam();
  EXPECT_EQ(getSmallest(t.a, t.b, t.c), t.smallest);
}

std::string tripleName(const testing::TestParamInfo<Triple>& info) {
  return info.param.name;
}

// The first rows tie for the biggest value and the Low rows for the smallest, which catches strict
// comparisons that pick neither of two equal arguments.
INSTANTIATE_TEST_SUITE_P(Ties, ExtremumTest,
                         testing::Values(Triple{"AllEqual", 4, 4, 4, 4, 4},
                                         Triple{"AB", 5, 5, 1, 5, 1},
                                         Triple{"AC", 5, 1, 5, 5, 1},
                                         Triple{"BC", 1, 5, 5, 5, 1},
                                         Triple{"LowAB", 1, 1, 5, 5, 1},
                                         Triple{"LowAC", 1, 5, 1, 5, 1},
                                         Triple{"LowBC", 5, 1, 1, 5, 1}),
                         tripleName);

INSTANTIATE_TEST_SUITE_P(EachPosition, ExtremumTest,
                         testing::Values(Triple{"BiggestA", 9, 1, 2, 9, 1},
                                         Triple{"BiggestB", 1, 9, 2, 9, 1},
                                         Triple{"BiggestC", 1, 2, 9, 9, 1},
                                         Triple{"SmallestA", 1, 8, 9, 9, 1},
                                         Triple{"SmallestB", 8, 1, 9, 9, 1},
                                         Triple{"SmallestC", 8, 9, 1, 9, 1}),
                         tripleName);

// A maximum that started from 0 would return 0 for AllNegative, not -1.
INSTANTIATE_TEST_SUITE_P(Negatives, ExtremumTest,
                         testing::Values(Triple{"WithZero", -3, -7, 0, 0, -7},
                                         Triple{"AllNegative", -3, -7, -1, -1,
                                                -7}),
                         tripleName);

// A comparison made by subtracting would overflow here.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, ExtremumTest,
    testing::Values(
        Triple{"MinZeroMax", INT_MIN, 0, INT_MAX, INT_MAX, INT_MIN},
        Triple{"MaxMinZero", INT_MAX, INT_MIN, 0, INT_MAX, INT_MIN},
        Triple{"ZeroMaxMin", 0, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
        Triple{"MaxMinMin", INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN},
        Triple{"MinMaxMax", INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN}),
    tripleName);

// Every ordered triple drawn from these values, so every order of every
// combination, ties included.
constexpr int sampleValues[] = {INT_MIN, INT_MIN + 1, -2,          -1,     0,
                                1,       2,           INT_MAX - 1, INT_MAX};

TEST(GetBiggestAndGetSmallestTest,
     AgreeWithStdMaxAndStdMinOnEveryOrderedTriple) {
  for (int a : sampleValues) {
    for (int b : sampleValues) {
      for (int c : sampleValues) {
        // ASSERT ends the test at the first mismatch, so a broken function does not report up to
        // 729 triples (9 * 9 * 9).
        ASSERT_EQ(getBiggest(a, b, c), std::max({a, b, c}))
            << a << ", " << b << ", " << c;
        ASSERT_EQ(getSmallest(a, b, c), std::min({a, b, c}))
            << a << ", " << b << ", " << c;
      }
    }
  }
}

}  // namespace
