// Preloaded into a dynamically linked program: once the program closes its
// standard output, any allocation ends the run with status 99 and a line on
// standard error, so that a report of a failed write that takes memory from
// the heap fails its test.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

// The C library's own allocator, which glibc exports under these names too.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The interposers are exported whatever default visibility the build sets.
#define INTERPOSER [[gnu::visibility("default")]]

namespace {

bool outputClosed = false;

void failIfOutputClosed() {
  if (!outputClosed) return;
  constexpr char message[] = "allocation after standard output was closed\n";
  // The status tells the test what happened if this write fails; a cast to
  // void does not quiet g++'s warning on an unused result.
  const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
  static_cast<void>(written);
  ::_exit(99);
}

}  // namespace

extern "C" {

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
INTERPOSER int close(int descriptor) {
  if (descriptor == STDOUT_FILENO) outputClosed = true;
  return static_cast<int>(::syscall(SYS_close, descriptor));
}

INTERPOSER void* malloc(std::size_t size) {
  failIfOutputClosed();
  return __libc_malloc(size);
}

INTERPOSER void* calloc(std::size_t count, std::size_t size) {
  failIfOutputClosed();
  return __libc_calloc(count, size);
}

INTERPOSER void* realloc(void* pointer, std::size_t size) {
  failIfOutputClosed();
  return __libc_realloc(pointer, size);
}
}
