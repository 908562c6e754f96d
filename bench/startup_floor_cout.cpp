// The least program that writes the same two lines through std::cout, as
// decimal integers, each line flushed: what the program's start-up is
// measured against. Writing each as one string literal instead skips the
// numeric formatting and the first use of the locale's widening table:
// 1,302 instructions fewer, measured on 2026-12-21 (g++ 12, callgrind under
// env -i).
#include <iostream>

int main() {
  std::cout << 21 << '\n' << std::flush;
  std::cout << 2 << '\n' << std::flush;
}
