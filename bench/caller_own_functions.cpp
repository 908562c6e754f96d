// The caller's own copy of the two functions, to measure the library against.

#include <algorithm>

int getBiggest(int a, int b, int c) { return std::max({a, b, c}); }
int getSmallest(int a, int b, int c) { return std::min({a, b, c}); }
