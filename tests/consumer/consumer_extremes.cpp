// A library of the consumer's own that links the functions. Built shared with
// hidden default visibility, it exports what it marks, and no more.

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

[[gnu::visibility("default")]] int spread(int a, int b, int c) {
  return getBiggest(a, b, c) - getSmallest(a, b, c);
}
