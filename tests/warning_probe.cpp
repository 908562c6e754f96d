// A slip for each warning option that the program and the library are
// compiled with, chosen by a macro named after the option; Warnings.* compile
// each alone.
#include <cstdio>

#if defined(ALL)  // -Wall
int probe() {
  int unused = 0;
  return 0;
}
#elif defined(EXTRA)                 // -Wextra
int probe(int unused) { return 0; }
#elif defined(PEDANTIC)              // -Wpedantic
struct Probe {
  int values[0];
};
#elif defined(FORMAT_2)              // -Wformat=2
int probe(const char* format) { return std::printf(format, 1); }
#elif defined(CONVERSION)            // -Wconversion
short probe(int value) { return value; }
#elif defined(IMPLICIT_FALLTHROUGH)  // -Wimplicit-fallthrough
int probe(int value) {
  switch (value) {
    case 0:
      ++value;
    case 1:
      return value;
  }
  return 0;
}
#endif
