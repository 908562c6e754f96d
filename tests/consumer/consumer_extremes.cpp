// A library of the consumer's own that links the functions.

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

int spread(int a, int b, int c) {
  return getBiggest(a, b, c) - getSmallest(a, b, c);
}
