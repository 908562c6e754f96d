#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "child_process.h"

namespace {

const std::string program = PROGRAM_PATH;
const std::string expectedOutput = "21\n2\n";

struct QuietRun {
  const char* name;
  ChildSetup setup;
};

void PrintTo(const QuietRun& run, std::ostream* out) { *out << run.name; }

class ProgramRunTest : public testing::TestWithParam<QuietRun> {};

// Nothing the program is given may change what it writes.
TEST_P(ProgramRunTest, WritesBothResultsAndSucceeds) {
  const ChildResult run = runChild(GetParam().setup);
  EXPECT_EQ(run.standardOutput, expectedOutput);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.inputBytesConsumed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProgramRunTest,
    testing::Values(QuietRun{"Plain", {.argv = {program}}},
                    QuietRun{"Arguments",
                             {.argv = {program, "--help", "-v", "1", "2", "3",
                                       "", "--", "x y"}}},
                    QuietRun{"InputClosed",
                             {.argv = {program}, .input = ChildInput::Closed}},
                    QuietRun{"InputHoldsData",
                             {.argv = {program}, .input = ChildInput::Data}},
                    QuietRun{"Environment",
                             {.argv = {program},
                              .extraEnvironment = {"LC_ALL=de_DE.UTF-8",
                                                   "LANG=de_DE.UTF-8",
                                                   "POSIXLY_CORRECT=1"}}}),
    [](const testing::TestParamInfo<QuietRun>& info) {
      return std::string(info.param.name);
    });

struct FailedWrite {
  const char* name;
  ChildOutput output;
  int reason;
};

void PrintTo(const FailedWrite& run, std::ostream* out) { *out << run.name; }

class ProgramWriteErrorTest : public testing::TestWithParam<FailedWrite> {};

TEST_P(ProgramWriteErrorTest, SaysWhatFailedAndExitsWithOne) {
  const ChildResult run =
      runChild({.argv = {program}, .output = GetParam().output});
  EXPECT_EQ(run.standardError, std::string("biggest-smallest: write error: ") +
                                   std::strerror(GetParam().reason) + "\n");
  EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ProgramWriteErrorTest,
    testing::Values(FailedWrite{"FullDevice", ChildOutput::FullDevice, ENOSPC},
                    FailedWrite{"Closed", ChildOutput::Closed, EBADF}),
    [](const testing::TestParamInfo<FailedWrite>& info) {
      return std::string(info.param.name);
    });

// The write calls made on standard output, with strace's padding before the
// result folded to one space.
std::string writesToStandardOutput(const std::string& trace) {
  std::istringstream lines(trace);
  std::string writes;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("write(1, ", 0) != 0) continue;
    for (char c : line) {
      if (c != ' ' || writes.empty() || writes.back() != ' ') writes += c;
    }
    writes += '\n';
  }
  return writes;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A reader of the output gets each line as soon as it is computed.
TEST(ProgramOutputTest, WritesEachLineWithOneWriteCall) {
  char logPath[] = "/tmp/biggest-smallest-strace-XXXXXX";
  const int log = ::mkstemp(logPath);
  ASSERT_GE(log, 0);
  ::close(log);

  // LeakSanitizer cannot run under ptrace; elsewhere the setting is unused.
  const ChildResult run = runChild(
      {.argv = {"strace", "-qq", "-e", "trace=write", "-o", logPath, program},
       .extraEnvironment = {"ASAN_OPTIONS=detect_leaks=0"}});
  const std::string trace = readFile(logPath);
  ::unlink(logPath);

  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, expectedOutput);
  EXPECT_EQ(writesToStandardOutput(trace),
            "write(1, \"21\\n\", 3) = 3\n"
            "write(1, \"2\\n\", 2) = 2\n");
}

std::string describeElf(const std::string& path) {
  const ChildResult run =
      runChild({.argv = {"readelf", "-h", "-l", "-d", "-W", path}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  return run.standardOutput;
}

TEST(ProgramBuildTest, IsPositionIndependentExecutable) {
  EXPECT_NE(
      describeElf(program).find("DYN (Position-Independent Executable file)"),
      std::string::npos);
}

TEST(ProgramBuildTest, NeedsNoSharedLibrary) {
  if (!PROGRAM_IS_STATIC) GTEST_SKIP() << "built for dynamic linking";
  const std::string elf = describeElf(program);
  EXPECT_EQ(elf.find("program interpreter"), std::string::npos) << elf;
  EXPECT_EQ(elf.find("(NEEDED)"), std::string::npos) << elf;
}

}  // namespace
