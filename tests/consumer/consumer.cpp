// A program of someone else's that links the two functions and uses printf,
// not iostream. It prints its results and fails unless all are right.

#include <climits>
#include <cstdio>

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

int main() {
  struct {
    int a, b, c, biggest, smallest;
  } const cases[] = {
      {2, 21, 7, 21, 2},
      {-3, -7, 0, 0, -7},
      {INT_MIN, 0, INT_MAX, INT_MAX, INT_MIN},
  };
  int wrong = 0;
  for (const auto& t : cases) {
    const int biggest = getBiggest(t.a, t.b, t.c);
    const int smallest = getSmallest(t.a, t.b, t.c);
    std::printf("%d %d %d: %d %d\n", t.a, t.b, t.c, biggest, smallest);
    wrong += biggest != t.biggest || smallest != t.smallest;
  }
  return wrong == 0 ? 0 : 1;
}
