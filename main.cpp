// A shared library exports the two functions whatever default visibility the
// build sets; the program and a static library follow the build's own.
#ifdef BIGGEST_SMALLEST_SHARED_LIBRARY
#define BIGGEST_SMALLEST_API [[gnu::visibility("default")]]
#else
#define BIGGEST_SMALLEST_API
#endif

BIGGEST_SMALLEST_API int getBiggest(int a, int b, int c);
BIGGEST_SMALLEST_API int getSmallest(int a, int b, int c);

// The functions' library is this file compiled with BIGGEST_SMALLEST_LIBRARY
// defined: the two functions alone, without main and the streams it sets up.
#ifndef BIGGEST_SMALLEST_LIBRARY
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>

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

  // The report allocates nothing, so that it is made even where the heap is
  // exhausted: the line is built on the stack and written with one call.
  const int reason = written ? errno : writeReason;
  char message[192];
  std::size_t length = 0;
  const auto append = [&message, &length](const char* part) {
    const std::size_t room = sizeof message - 1 - length;  // 1 for the '\n'
    const std::size_t size = std::strlen(part);
    const std::size_t count = size < room ? size : room;
    std::memcpy(message + length, part, count);
    length += count;
  };
  append("biggest-smallest: write error");
  if (reason != 0) {
    append(": ");
    // One thread runs. The text of each error that a write or a close sets
    // is a constant; only an unknown number would be formatted, on the heap.
    append(std::strerror(reason));  // NOLINT(concurrency-mt-unsafe)
  }
  message[length++] = '\n';
  // Nothing is left to report a failure of this write to; the status says
  // that the output failed.
  const ssize_t reported = ::write(STDERR_FILENO, message, length);
  static_cast<void>(reported);
  return EXIT_FAILURE;
}
#endif

// Ties keep the earlier argument, so the choice falls on a, then b, then c.
// Nothing is computed from the values, so no input can overflow. The
// conditional expressions are for brevity: compilers make the same
// conditional moves of an if statement, so a call costs the same on
// unpredictable inputs as on sorted ones. The signatures are fixed, and the
// same three values in any order give the same result.

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the fixed signature
int getBiggest(int a, int b, int c) {
  const int biggerOfAB = a >= b ? a : b;
  return biggerOfAB >= c ? biggerOfAB : c;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the fixed signature
int getSmallest(int a, int b, int c) {
  const int smallerOfAB = a <= b ? a : b;
  return smallerOfAB <= c ? smallerOfAB : c;
}
