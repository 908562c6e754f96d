#pragma once

#include <string>
#include <vector>

// Runs a program as a child process with its standard streams set up as a
// test asks, and collects what it wrote and how it ended.

enum class ChildInput { Empty, Closed, Data };
enum class ChildOutput { Captured, Closed, FullDevice };

struct ChildSetup {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  std::vector<std::string> extraEnvironment = {};  // "NAME=value"
  ChildInput input = ChildInput::Empty;
  ChildOutput output = ChildOutput::Captured;
};

struct ChildResult {
  std::string standardOutput;  // empty unless the output was captured
  std::string standardError;
  int exitStatus = -1;          // -1 when the child did not exit normally
  long inputBytesConsumed = 0;  // how far the child moved into its input
};

// The bytes that the child finds on standard input with ChildInput::Data.
extern const std::string childInputData;

ChildResult runChild(const ChildSetup& setup);
