int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);

// The functions' library is this file compiled with BIGGEST_SMALLEST_LIBRARY
// defined: the two functions alone, without main and the streams it sets up.
#ifndef BIGGEST_SMALLEST_LIBRARY
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main() {
  errno = 0;
  std::cout << getBiggest(2, 21, 7) << '\n' << std::flush;
  std::cout << getSmallest(2, 21, 7) << '\n' << std::flush;

  // Once a write fails the stream refuses further output, so errno still
  // holds the reason of the write that failed. Some file systems report a
  // failed write only when the file is closed, so the close is checked too.
  // Every line was flushed, so the flush at exit finds nothing to write.
  const int writeReason = errno;
  const bool written = static_cast<bool>(std::cout);
  const bool closed = ::close(STDOUT_FILENO) == 0;
  if (written && closed) return EXIT_SUCCESS;

  const int reason = written ? errno : writeReason;
  std::string message = "biggest-smallest: write error";
  if (reason != 0) message += std::string(": ") + std::strerror(reason);
  std::cerr << message + '\n';
  return EXIT_FAILURE;
}
#endif

// Ties keep the earlier argument, so the choice falls on a, then b, then c.
// Nothing is computed from the values, so no input can overflow. The
// conditional expressions are for brevity: compilers make the same
// conditional moves of an if statement, so a call costs the same on
// unpredictable inputs as on sorted ones.

int getBiggest(int a, int b, int c) {
  const int biggerOfAB = a >= b ? a : b;
  return biggerOfAB >= c ? biggerOfAB : c;
}

int getSmallest(int a, int b, int c) {
  const int smallerOfAB = a <= b ? a : b;
  return smallerOfAB <= c ? smallerOfAB : c;
}
