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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// A line filled from its start up to LAST, which is kept free for the
// newline.
struct Line {
  char* end;
  char* const last;

  void append(const char* text) {
    while (*text != '\0' && end != last) *end++ = *text++;
  }

  // The decimal digits of an error number, which is never negative, written
  // in place from the last, with no locale and no heap; where they do not
  // all fit, none are kept.
  void appendNumber(int number) {
    const auto magnitude = static_cast<unsigned int>(number);
    std::ptrdiff_t count = 1;
    for (unsigned int rest = magnitude; rest >= 10; rest /= 10) ++count;
    if (last - end < count) return;
    end += count;
    char* digit = end;
    for (unsigned int rest = magnitude; digit != end - count; rest /= 10) {
      *--digit = static_cast<char>('0' + rest % 10);
    }
  }
};

// On a line-buffered stream (a terminal), the C library's fwrite reports a
// newline whose write failed as written, and the flush after it finds
// nothing left to write: only the C stream's error flag tells. libc++'s
// std::cout writes through fwrite, so there the flag is made the stream's own
// failure, and the lines after it are refused as after any other;
// libstdc++'s sees the failed newline itself.
void writeLine(int value) {
  std::cout << value << '\n' << std::flush;
#ifdef _LIBCPP_VERSION
  if (std::ferror(stdout) != 0) std::cout.setstate(std::ios::badbit);
#endif
}

}  // namespace

int main() {
  errno = 0;
  writeLine(getBiggest(2, 21, 7));
  writeLine(getSmallest(2, 21, 7));

  // Once a write fails the stream refuses further output, so errno still
  // holds the reason of the write that failed. Some file systems report a
  // failed write only when the file is closed, so the close is checked too.
  // Every line was flushed, so the flush at exit finds nothing to write.
  const int writeReason = errno;
  const bool written = static_cast<bool>(std::cout);
  const bool closed = ::close(STDOUT_FILENO) == 0;
  if (written && closed) return EXIT_SUCCESS;

  // The report takes nothing from the heap and no more stack than the run
  // itself, so that it is made wherever the run could be: strerrordesc_np,
  // unlike strerror, formats no text for a number it does not know, and the
  // line is put together in place, where printf's formatting would take far
  // more stack than the rest of the program. No error's text is long enough
  // to fill the buffer; were one to, the line would be cut short, not
  // overrun. Nothing is left to report a failure of this write to; the
  // status says that the output failed.
  const int reason = written ? errno : writeReason;
  const char* const description = ::strerrordesc_np(reason);
  char line[128];
  Line report{line, line + sizeof line - 1};
  report.append("biggest-smallest: write error: ");
  if (description != nullptr) {
    report.append(description);
  } else {
    report.append("Unknown error ");
    report.appendNumber(reason);
  }
  *report.end++ = '\n';
  const ssize_t reported =
      ::write(STDERR_FILENO, line, static_cast<std::size_t>(report.end - line));
  static_cast<void>(reported);
  return EXIT_FAILURE;
}
#endif

// Ties keep the earlier argument, so the choice falls on a, then b, then c.
// Nothing is computed from the values, so no input can overflow. The
// conditional expressions are for brevity: compilers make the same
// conditional moves of an if statement, so that, optimised (-O1 and above),
// a call costs the same on unpredictable inputs as on sorted ones; unoptimised,
// g++ and clang++ make jumps of both. The signatures are fixed, and the same
// three values in any order give the same result.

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
