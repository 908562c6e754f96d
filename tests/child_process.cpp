#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

const std::string childInputData = "3 4 5\nnot for this program\n";

namespace {

// An unnamed temporary file, removed when closed.
class TemporaryFile {
 public:
  TemporaryFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) throw std::runtime_error("tmpfile failed");
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { std::fclose(file_); }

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
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeChild(const ChildSetup& setup, int input, int output,
                              int error, char** argv, char** envp) {
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
      ::dup2(error, STDERR_FILENO) < 0) {
    ::_exit(126);
  }
  if (setup.input == ChildInput::Closed) ::close(STDIN_FILENO);
  if (setup.output == ChildOutput::Closed) ::close(STDOUT_FILENO);
  if (setup.output == ChildOutput::FullDevice) {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) ::_exit(126);
    ::close(full);
  }
  ::execvpe(argv[0], argv, envp);
  ::_exit(127);
}

}  // namespace

ChildResult runChild(const ChildSetup& setup) {
  TemporaryFile input, output, error;
  if (setup.input == ChildInput::Data) input.write(childInputData);

  std::vector<std::string> arguments = setup.argv;
  std::vector<std::string> environment =
      environmentWith(setup.extraEnvironment);
  std::vector<char*> argv = pointersTo(arguments);
  std::vector<char*> envp = pointersTo(environment);

  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    becomeChild(setup, input.descriptor(), output.descriptor(),
                error.descriptor(), argv.data(), envp.data());
  }

  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  ChildResult result;
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.standardOutput = output.contents();
  result.standardError = error.contents();
  result.inputBytesConsumed = input.offset();
  return result;
}
