// Someone else's program that calls the two functions and uses printf, not
// iostream: linked against the library, a run must cost what it costs with
// the program's own copy of the functions (caller_own_functions.cpp).

#include <cstdio>

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

int main() {
  std::printf("%d\n%d\n", getBiggest(2, 21, 7), getSmallest(2, 21, 7));
  return 0;
}
