#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

// What the benchmarks compare: the two functions as every caller links them,
// from the library biggest-smallest::functions (main.cpp compiled again
// without main), against the standard library's.

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

// The library's functions are called across translation units, so the
// standard ones are kept out of line too: both sides pay the same call and the
// comparison is of the choosing alone.
[[gnu::noinline]] inline int stdMax(int a, int b, int c) {
  return std::max({a, b, c});
}
[[gnu::noinline]] inline int stdMin(int a, int b, int c) {
  return std::min({a, b, c});
}

using Function = int (*)(int, int, int);

struct Contender {
  const char* name;
  Function function;
};

inline constexpr Contender contenders[] = {{"getBiggest", getBiggest},
                                           {"stdMax", stdMax},
                                           {"getSmallest", getSmallest},
                                           {"stdMin", stdMin}};

struct Triple {
  int a, b, c;
};

// Random triples leave a branch nothing to learn; sorted and all-equal ones
// let it predict every time.
enum class Arrangement { Random, Sorted, AllEqual };

inline std::vector<Triple> makeTriples(Arrangement arrangement,
                                       std::size_t count) {
  // A fixed seed, so that every run times the same triples.
  std::mt19937 generator(20261220);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_int_distribution<int> anyInt(std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
  std::vector<Triple> triples;
  triples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    int values[3] = {anyInt(generator), anyInt(generator), anyInt(generator)};
    if (arrangement == Arrangement::Sorted) {
      std::sort(std::begin(values), std::end(values));
    }
    if (arrangement == Arrangement::AllEqual) {
      values[1] = values[2] = values[0];
    }
    triples.push_back({values[0], values[1], values[2]});
  }
  return triples;
}
