#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

// POSIX has the program declare it; glibc declares it too, for _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

void closeEnd(int& end) {
  if (end >= 0) ::close(end);
  end = -1;
}

// Everything that DESCRIPTOR gives until its writers are gone: the end of
// file, or, where END_ON_EIO, EIO, which a terminal gives instead.
std::string readToEnd(int descriptor, bool endOnEio, const char* what) {
  std::string text;
  char buffer[4096];
  for (ssize_t count;
       (count = ::read(descriptor, buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && endOnEio && errno == EIO) break;
    if (count < 0)
      throw std::runtime_error(std::string("reading ") + what + " failed");
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

// An unnamed temporary file, removed when closed and not inherited by
// children except where a file action puts it.
class TemporaryFile {
 public:
  TemporaryFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) throw std::runtime_error("tmpfile failed");
    ::fcntl(descriptor(), F_SETFD, FD_CLOEXEC);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Nothing was written through the stream, so its close has nothing to lose.
  ~TemporaryFile() { static_cast<void>(std::fclose(file_)); }

  int descriptor() const { return fileno(file_); }

  void write(const std::string& text) {
    if (::write(descriptor(), text.data(), text.size()) !=
        static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("writing a temporary file failed");
    }
    ::lseek(descriptor(), 0, SEEK_SET);
  }

  long offset() const { return ::lseek(descriptor(), 0, SEEK_CUR); }

  std::string contents() const {
    std::string text;
    char buffer[4096];
    ssize_t count;
    for (off_t at = 0;
         (count = ::pread(descriptor(), buffer, sizeof buffer, at)) > 0;
         at += count) {
      text.append(buffer, static_cast<size_t>(count));
    }
    return text;
  }

 private:
  std::FILE* file_;
};

// A pipe, both ends kept from children except where a file action puts one.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeReadingEnd();
    closeWritingEnd();
  }

  int readingEnd() const { return ends_[0]; }
  int writingEnd() const { return ends_[1]; }
  void closeReadingEnd() { closeEnd(ends_[0]); }
  void closeWritingEnd() { closeEnd(ends_[1]); }

  // Everything written until every writing end is closed.
  std::string readAll() { return readToEnd(readingEnd(), false, "a pipe"); }

 private:
  int ends_[2];
};

// A pseudo-terminal: the child writes to its terminal end, as to a user's
// terminal, and this process reads what arrived from the other end. The
// terminal end is in raw mode, so that the text arrives as written (no
// newline turned into a carriage return and a newline); it is no process's
// controlling terminal, so that its hang-up signals no one.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller_ < 0) throw std::runtime_error("posix_openpt failed");
    char name[64];
    if (::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0 ||
        ::ptsname_r(controller_, name, sizeof name) != 0) {
      throw std::runtime_error("setting up a pseudo-terminal failed");
    }
    terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (terminal_ < 0 || ::tcgetattr(terminal_, &settings) != 0) {
      throw std::runtime_error("opening a pseudo-terminal failed");
    }
    ::cfmakeraw(&settings);
    if (::tcsetattr(terminal_, TCSANOW, &settings) != 0) {
      throw std::runtime_error("setting a pseudo-terminal raw failed");
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() {
    closeTerminal();
    hangUp();
  }

  int terminal() const { return terminal_; }
  void closeTerminal() { closeEnd(terminal_); }
  // With the controlling end closed, a write to the terminal fails with EIO.
  void hangUp() { closeEnd(controller_); }

  // Everything written to the terminal, once every descriptor of the
  // terminal's end is closed: Linux gives what arrived, then EIO. It is read
  // only then, so a child that wrote more than the terminal buffers (some
  // kilobytes) would wait for ever; the program writes a few bytes.
  std::string readAll() {
    return readToEnd(controller_, true, "a pseudo-terminal");
  }

 private:
  int controller_ = -1;
  int terminal_ = -1;
};

class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }

  void duplicate(int from, int to) {
    check(::posix_spawn_file_actions_adddup2(&actions_, from, to));
  }
  void close(int descriptor) {
    check(::posix_spawn_file_actions_addclose(&actions_, descriptor));
  }
  void open(int descriptor, const char* path, int flags) {
    check(::posix_spawn_file_actions_addopen(&actions_, descriptor, path, flags,
                                             0));
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  static void check(int error) {
    if (error != 0) {
      throw std::runtime_error("posix_spawn file action: " +
                               std::generic_category().message(error));
    }
  }
  posix_spawn_file_actions_t actions_;
};

std::vector<std::string> environmentWith(
    const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string current = *entry;
    const std::string name = current.substr(0, current.find('='));
    bool overridden = false;
    for (const std::string& added : extra) {
      overridden =
          overridden || added.compare(0, name.size() + 1, name + "=") == 0;
    }
    if (!overridden) entries.push_back(current);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildResult runChild(const ChildSetup& setup) {
  // Standard error goes through a pipe, so that a limit on file sizes set
  // for the child does not cut it short.
  TemporaryFile input;
  TemporaryFile output;
  Pipe error;
  Pipe outputWithoutReader;
  outputWithoutReader.closeReadingEnd();
  std::optional<PseudoTerminal> terminal;
  if (setup.output == ChildOutput::Terminal ||
      setup.output == ChildOutput::HungUpTerminal) {
    terminal.emplace();
  }
  FileActions actions;

  if (setup.input) {
    input.write(*setup.input);
    actions.duplicate(input.descriptor(), STDIN_FILENO);
  } else {
    actions.close(STDIN_FILENO);
  }
  switch (setup.output) {
    case ChildOutput::Captured:
      actions.duplicate(output.descriptor(), STDOUT_FILENO);
      break;
    case ChildOutput::Closed:
      actions.close(STDOUT_FILENO);
      break;
    case ChildOutput::FullDevice:
      actions.open(STDOUT_FILENO, "/dev/full", O_WRONLY);
      break;
    case ChildOutput::ReadOnly:
      actions.open(STDOUT_FILENO, "/dev/null", O_RDONLY);
      break;
    case ChildOutput::PipeWithoutReader:
      actions.duplicate(outputWithoutReader.writingEnd(), STDOUT_FILENO);
      break;
    case ChildOutput::HungUpTerminal:
      terminal->hangUp();
      [[fallthrough]];
    case ChildOutput::Terminal:
      actions.duplicate(terminal->terminal(), STDOUT_FILENO);
      break;
  }
  actions.duplicate(error.writingEnd(), STDERR_FILENO);

  std::vector<std::string> arguments = setup.argv;
  std::vector<std::string> environment =
      environmentWith(setup.extraEnvironment);
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(environment);

  // Children start with the default action for the signals that the tests
  // look at, whatever this process inherited.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  ::sigemptyset(&defaults);
  ::sigaddset(&defaults, SIGPIPE);
  ::sigaddset(&defaults, SIGXFSZ);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t child;
  const int spawnError = ::posix_spawnp(&child, argv[0], actions.get(),
                                        &attributes, argv.data(), envp.data());
  ::posix_spawnattr_destroy(&attributes);
  if (spawnError != 0) {
    std::string reason = "cannot start ";
    reason += setup.argv[0];
    reason += ": ";
    reason += std::generic_category().message(spawnError);
    throw std::runtime_error(reason);
  }

  error.closeWritingEnd();
  outputWithoutReader.closeWritingEnd();
  if (terminal) terminal->closeTerminal();
  ChildResult result;
  result.standardError = error.readAll();

  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.terminatingSignal = WTERMSIG(status);
  result.standardOutput = setup.output == ChildOutput::Terminal
                              ? terminal->readAll()
                              : output.contents();
  result.inputBytesConsumed = input.offset();
  return result;
}

bool isOnPath(const std::string& program) {
  // Nothing in the tests changes the environment, so it reads safely.
  const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe)
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    std::string candidate = directory.empty() ? "." : directory;
    candidate += '/';
    candidate += program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}
