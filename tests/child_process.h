#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs a program as a child process with its standard streams set up as a
// test asks, and collects what it wrote and how it ended.

enum class ChildOutput {
  Captured,           // a regular file, read back afterwards
  Closed,             // descriptor 1 not open
  FullDevice,         // /dev/full
  ReadOnly,           // open, but only for reading
  PipeWithoutReader,  // a pipe whose reading end is already closed
  Terminal,           // a pseudo-terminal in raw mode, read back afterwards
  HungUpTerminal,     // a pseudo-terminal whose other end is already closed
};

struct ChildSetup {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  std::vector<std::string> extraEnvironment = {};  // "NAME=value"
  std::optional<std::string> input = "";  // std::nullopt: stdin not open
  ChildOutput output = ChildOutput::Captured;
};

struct ChildResult {
  std::string standardOutput;  // empty unless the output was read back
  std::string standardError;
  int exitStatus = -1;          // -1 when a signal ended the child
  int terminatingSignal = 0;    // 0 when the child exited
  long inputBytesConsumed = 0;  // how far the child moved into its input
};

// Throws std::runtime_error, naming the program, when it cannot be started.
ChildResult runChild(const ChildSetup& setup);

// Whether a program of this name is found on PATH.
bool isOnPath(const std::string& program);
