#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "child_process.h"
#include "declared_skip.h"
#include "named_case.h"

namespace {

constexpr const char* program = PROGRAM_PATH;
constexpr const char* expectedOutput = "21\n2\n";

// Where the program is linked dynamically and not instrumented, the runs
// under strace and at an address-space limit have tests/allocation_trap.cpp
// preloaded: a report of a failed write that takes memory from the heap
// fails its test. LD_PRELOAD splits its list at spaces, so the trap is named
// by its file name alone and found through LD_LIBRARY_PATH, whatever the
// build's path.
constexpr const char* allocationTrap = ALLOCATION_TRAP_PATH;
std::vector<std::string> trapEnvironment() {
  const std::string path = allocationTrap;
  if (path.empty()) return {};
  const std::size_t slash = path.rfind('/');
  return {"LD_LIBRARY_PATH=" + path.substr(0, slash),
          "LD_PRELOAD=" + path.substr(slash + 1)};
}

// The runs that have the trap preloaded rely on the loader taking it in.
TEST(ProgramAllocationTrapTest, IsPreloadedIntoTheRun) {
  const std::vector<std::string> environment = trapEnvironment();
  if (environment.empty()) {
    SKIP_BECAUSE(
        "the allocation trap applies only to a dynamic program that is not "
        "instrumented");
  }
  std::vector<std::string> debugged = environment;
  debugged.emplace_back("LD_DEBUG=libs");
  const ChildResult run =
      runChild({.argv = {program}, .extraEnvironment = debugged});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, expectedOutput);
  const std::string trap = allocationTrap;
  EXPECT_NE(run.standardError.find("calling init: " + trap), std::string::npos)
      << run.standardError;
}

// LeakSanitizer cannot run under ptrace; elsewhere the setting is unused.
constexpr const char* noLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

std::string writeError(int reason) {
  return "biggest-smallest: write error: " +
         std::generic_category().message(reason) + "\n";
}

// A run given something the program must ignore.
struct IgnoredInputCase {
  const char* name;
  ChildSetup setup;
};

class ProgramIgnoresInputTest
    : public testing::TestWithParam<IgnoredInputCase> {};

TEST_P(ProgramIgnoresInputTest, WritesBothResultsAndSucceeds) {
  const ChildResult run = runChild(GetParam().setup);
  EXPECT_EQ(run.standardOutput, expectedOutput);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.inputBytesConsumed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , ProgramIgnoresInputTest,
    testing::Values(
        IgnoredInputCase{"NoArguments", {.argv = {program}}},
        IgnoredInputCase{"Arguments",
                         {.argv = {program, "--help", "-v", "1", "2", "3", "",
                                   "--", "x y"}}},
        // The C library makes a terminal's stream line-buffered.
        IgnoredInputCase{"StandardOutputATerminal",
                         {.argv = {program}, .output = ChildOutput::Terminal}},
        IgnoredInputCase{"StandardInputClosed",
                         {.argv = {program}, .input = std::nullopt}},
        IgnoredInputCase{
            "StandardInputHoldsData",
            {.argv = {program}, .input = "3 4 5\nnot for this program\n"}},
        IgnoredInputCase{
            "LocaleAndOtherVariables",
            {.argv = {program},
             .extraEnvironment = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8",
                                  "POSIXLY_CORRECT=1"}}}),
    caseName<IgnoredInputCase>);

// A standard output that fails for real: the program must say why and exit
// with 1, leaving what it wrote before the fault as it was.
struct OutputFaultCase {
  const char* name;
  ChildSetup setup;
  int reason;
  const char* writtenBeforeFault;  // what a captured output holds
};

class ProgramOutputFaultTest : public testing::TestWithParam<OutputFaultCase> {
};

TEST_P(ProgramOutputFaultTest, SaysWhyAndExitsWithOne) {
  const OutputFaultCase& fault = GetParam();
  if (PROFILED && fault.setup.argv != std::vector<std::string>{program}) {
    SKIP_BECAUSE("the profile written at exit runs into the limit too");
  }
  const ChildResult run = runChild(fault.setup);
  EXPECT_EQ(run.standardError, writeError(fault.reason));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardOutput, fault.writtenBeforeFault);
}

INSTANTIATE_TEST_SUITE_P(
    , ProgramOutputFaultTest,
    testing::Values(
        OutputFaultCase{"FullDevice",
                        {.argv = {program}, .output = ChildOutput::FullDevice},
                        ENOSPC,
                        ""},
        OutputFaultCase{"OutputClosed",
                        {.argv = {program}, .output = ChildOutput::Closed},
                        EBADF,
                        ""},
        // A terminal that has hung up: on a line-buffered stream, the C
        // library's fwrite takes a newline whose write failed as written.
        OutputFaultCase{
            "HungUpTerminal",
            {.argv = {program}, .output = ChildOutput::HungUpTerminal},
            EIO,
            ""},
        OutputFaultCase{"OutputOpenReadOnly",
                        {.argv = {program}, .output = ChildOutput::ReadOnly},
                        EBADF,
                        ""},
        // The shell ignores SIGXFSZ, so that the write past the limit fails
        // with EFBIG instead of ending the program, and the program inherits
        // that.
        OutputFaultCase{
            "FileSizeLimitReachedBySecondLine",
            {.argv = {"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=3 \"$0\"",
                      program}},
            EFBIG,
            "21\n"}),
    caseName<OutputFaultCase>);

// With SIGXFSZ at its default action, the write past the limit ends the
// program by the signal, before it can say anything. (No core file is left.)
TEST(ProgramFileSizeLimitTest, WithSigxfszAtItsDefaultEndsBySigxfszSilently) {
  const ChildResult run =
      runChild({.argv = {"prlimit", "--fsize=3", "--core=0", program}});
  EXPECT_EQ(run.terminatingSignal, SIGXFSZ);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput, "21\n");
}

std::vector<std::string> withAddressSpaceOf(long bytes) {
  return {"prlimit", "--as=" + std::to_string(bytes), program};
}

ChildResult runWithAddressSpaceOf(long bytes, ChildOutput output) {
  const std::vector<std::string> environment = trapEnvironment();
  return runChild({.argv = withAddressSpaceOf(bytes),
                   .extraEnvironment = environment,
                   .output = output});
}

bool runsRight(const ChildResult& run) {
  return run.exitStatus == 0 && run.standardOutput == expectedOutput &&
         run.standardError.empty();
}

// The least limit, to a page, under which RUNS_RIGHT(limit) holds; 0 where
// CEILING is not enough.
template <typename RunsRight>
long leastLimit(long ceiling, const RunsRight& runsRightUnder) {
  const long page = ::sysconf(_SC_PAGESIZE);
  long enough = ceiling;
  if (!runsRightUnder(enough)) return 0;
  long tooLittle = 0;
  while (enough - tooLittle > page) {
    const long middle = (tooLittle + enough) / 2 / page * page;
    if (runsRightUnder(middle)) {
      enough = middle;
    } else {
      tooLittle = middle;
    }
  }
  return enough;
}

// The least address space in which the program runs right; 0 where 256 MiB
// is not enough.
long leastAddressSpace() {
  return leastLimit(256L << 20, [](long bytes) {
    return runsRight(runWithAddressSpaceOf(bytes, ChildOutput::Captured));
  });
}

// A sanitizer reserves far more than 256 MiB for its shadow; anywhere else,
// a program that does not run right in 256 MiB has a fault.
#define REQUIRE_ADDRESS_SPACE_LIMIT(bytes)                                 \
  if ((bytes) == 0 && SANITIZED) {                                         \
    SKIP_BECAUSE("a sanitizer needs more than 256 MiB of address space");  \
  }                                                                        \
  ASSERT_NE((bytes), 0) << "the program does not run right in 256 MiB of " \
                           "address space"

// The report of a failed write takes no memory: with the address space
// limited to the least in which the program runs right, writing to a full
// device still gives the one line and status 1. (A report built on the heap
// ends in an abort there, in a dynamically linked build.)
TEST(ProgramAddressSpaceLimitTest, AtTheLeastThatARunNeedsReportsAFullDevice) {
  const long enough = leastAddressSpace();
  REQUIRE_ADDRESS_SPACE_LIMIT(enough);
  const ChildResult run =
      runWithAddressSpaceOf(enough, ChildOutput::FullDevice);
  EXPECT_EQ(run.standardError, writeError(ENOSPC)) << enough << " bytes";
  EXPECT_EQ(run.exitStatus, 1) << enough << " bytes";
}

// The program with its stack limited and its memory's layout fixed
// (setarch -R), so that the same run needs the same stack every time.
std::vector<std::string> withStackOf(long bytes) {
  return {"setarch", "-R", "prlimit", "--stack=" + std::to_string(bytes),
          program};
}

// PADDING bytes more in the environment, which the kernel copies to the top
// of the stack: they move the program's stack within its pages.
std::string paddingVariable(long padding) {
  return "BIGGEST_SMALLEST_PADDING=" +
         std::string(static_cast<std::size_t>(padding), 'x');
}

// The variables of every stack-limited run, those that a run under strace
// has among them, so that all have the same layout.
std::vector<std::string> stackEnvironment(long padding) {
  std::vector<std::string> environment = trapEnvironment();
  environment.insert(environment.end(),
                     {noLeakCheck, paddingVariable(padding)});
  return environment;
}

ChildResult runWithStackOf(long bytes, ChildOutput output, long padding) {
  const std::vector<std::string> environment = stackEnvironment(padding);
  return runChild({.argv = withStackOf(bytes),
                   .extraEnvironment = environment,
                   .output = output});
}

// The least stack in which the program runs right with that padding; 0
// where 8 MiB is not enough.
long leastStack(long padding) {
  return leastLimit(8L << 20, [padding](long bytes) {
    return runsRight(runWithStackOf(bytes, ChildOutput::Captured, padding));
  });
}

// Paddings an eighth of a page apart, so that for one of them at least the
// run's deepest point lies within an eighth of a page of the limit: a report
// that needs that much more stack than the run dies there.
std::vector<long> paddings() {
  const long page = ::sysconf(_SC_PAGESIZE);
  std::vector<long> all;
  for (long padding = 0; padding < page; padding += page / 8) {
    all.push_back(padding);
  }
  return all;
}

// The report of a failed write needs no more stack than a run that succeeds:
// at the least stack in which the program runs right, writing to a full
// device still gives the one line and status 1.
TEST(ProgramStackLimitTest, AtTheLeastThatARunNeedsReportsAFullDevice) {
  for (const long padding : paddings()) {
    const long enough = leastStack(padding);
    ASSERT_NE(enough, 0) << "the program does not run right in 8 MiB of stack";
    const ChildResult run =
        runWithStackOf(enough, ChildOutput::FullDevice, padding);
    EXPECT_EQ(run.standardError, writeError(ENOSPC))
        << enough << " bytes, padded by " << padding;
    EXPECT_EQ(run.exitStatus, 1) << enough << " bytes, padded by " << padding;
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// strace's record of a run of the program, with the padding before each
// result folded to one space.
struct Trace {
  ChildResult run;
  std::vector<std::string> calls;
};

Trace traceProgram(const std::vector<std::string>& straceOptions,
                   const std::vector<std::string>& command = {program},
                   ChildOutput output = ChildOutput::Captured) {
  char logPath[] = "/tmp/biggest-smallest-strace-XXXXXX";
  const int log = ::mkstemp(logPath);
  if (log < 0) throw std::runtime_error("mkstemp failed");

  std::vector<std::string> argv = {"strace", "-qq", "-o", logPath};
  for (const std::string& variable : trapEnvironment()) {
    argv.insert(argv.end(), {"-E", variable});
  }
  argv.insert(argv.end(), straceOptions.begin(), straceOptions.end());
  argv.insert(argv.end(), command.begin(), command.end());
  Trace trace{
      runChild(
          {.argv = argv, .extraEnvironment = {noLeakCheck}, .output = output}),
      {}};

  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = ::read(log, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(count));
  }
  ::close(log);
  ::unlink(logPath);

  for (const std::string& line : linesOf(text)) {
    std::string call;
    for (char c : line) {
      if (c != ' ' || call.empty() || call.back() != ' ') call += c;
    }
    trace.calls.push_back(call);
  }
  return trace;
}

#define SKIP_WITHOUT_STRACE() \
  if (!isOnPath("strace")) SKIP_BECAUSE("strace is not installed")

// A reader of the output gets each line as soon as it is computed, and
// nothing writes to standard output once it is closed. (A file opened later,
// such as gmon.out at the exit of a profiled build, may take descriptor 1.)
TEST(ProgramOutputTest, WritesEachLineWithOneCallThenClosesOutput) {
  SKIP_WITHOUT_STRACE();
  const Trace trace = traceProgram({"-e", "trace=write,close"});
  ASSERT_EQ(trace.run.exitStatus, 0) << trace.run.standardError;
  EXPECT_EQ(trace.run.standardOutput, expectedOutput);
  EXPECT_EQ(trace.run.standardError, "");

  std::vector<std::string> outputCalls;
  bool closed = false;
  for (const std::string& call : trace.calls) {
    const bool onOutput =
        call.rfind("write(1,", 0) == 0 || call.rfind("close(1)", 0) == 0;
    if (onOutput && !closed) outputCalls.push_back(call);
    if (onOutput && closed) {
      EXPECT_EQ(call.find("EBADF"), std::string::npos) << call;
    }
    closed = closed || call.rfind("close(1)", 0) == 0;
  }
  EXPECT_EQ(outputCalls, (std::vector<std::string>{"write(1, \"21\\n\", 3) = 3",
                                                   "write(1, \"2\\n\", 2) = 2",
                                                   "close(1) = 0"}));
}

// A fault injected by strace into one system call on standard output.
struct InjectedFault {
  const char* call;  // the system call, made on descriptor 1
  int occurrence;    // which of the program's calls of it on descriptor 1
  const char* errnoName;
};

// Faults injected together into one run, and the reason the program gives.
struct InjectedFaultCase {
  const char* name;
  std::vector<InjectedFault> faults;
  int reason;
  const char* writtenBeforeFault;
};

// A case run with standard output a file or a terminal, whose stream the C
// library line-buffers.
struct InjectedFaultRun {
  std::string name;
  InjectedFaultCase faultCase;
  ChildOutput output;
};

class ProgramInjectedFaultTest
    : public testing::TestWithParam<InjectedFaultRun> {};

// Counts among all calls of this kind, as strace's "when" does, so that calls
// made elsewhere (a dynamic loader closing libraries) are not hit.
int indexAmongCalls(const std::string& call, int occurrenceOnOutput,
                    const std::vector<std::string>& command,
                    ChildOutput output) {
  const Trace trace = traceProgram({"-e", "trace=" + call}, command, output);
  int index = 0;
  for (const std::string& line : trace.calls) {
    if (line.rfind(call + "(", 0) != 0) continue;
    ++index;
    const bool onOutput =
        line.rfind(call + "(1,", 0) == 0 || line.rfind(call + "(1)", 0) == 0;
    if (onOutput && --occurrenceOnOutput == 0) {
      return index;
    }
  }
  throw std::runtime_error("the program made too few " + call + " calls");
}

// A run of COMMAND with the faults injected.
Trace traceWithFaults(const std::vector<InjectedFault>& faults,
                      const std::vector<std::string>& command = {program},
                      ChildOutput output = ChildOutput::Captured) {
  std::vector<std::string> options;
  for (const InjectedFault& fault : faults) {
    const int when =
        indexAmongCalls(fault.call, fault.occurrence, command, output);
    options.insert(options.end(), {"-e", std::string("inject=") + fault.call +
                                             ":error=" + fault.errnoName +
                                             ":when=" + std::to_string(when)});
  }
  return traceProgram(options, command, output);
}

TEST_P(ProgramInjectedFaultTest, SaysWhyAndExitsWithOne) {
  SKIP_WITHOUT_STRACE();
  const InjectedFaultCase& faultCase = GetParam().faultCase;
  const Trace trace =
      traceWithFaults(faultCase.faults, {program}, GetParam().output);
  EXPECT_EQ(trace.run.standardError, writeError(faultCase.reason));
  EXPECT_EQ(trace.run.exitStatus, 1);
  EXPECT_EQ(trace.run.standardOutput, faultCase.writtenBeforeFault);
}

// Each case, with standard output a file and then a terminal.
std::vector<InjectedFaultRun> injectedFaultRuns() {
  const std::vector<InjectedFaultCase> cases = {
      InjectedFaultCase{"FirstWriteEIO", {{"write", 1, "EIO"}}, EIO, ""},
      InjectedFaultCase{
          "FirstWriteEAGAIN", {{"write", 1, "EAGAIN"}}, EAGAIN, ""},
      InjectedFaultCase{
          "SecondWriteENOSPC", {{"write", 2, "ENOSPC"}}, ENOSPC, "21\n"},
      InjectedFaultCase{
          "SecondWriteEDQUOT", {{"write", 2, "EDQUOT"}}, EDQUOT, "21\n"},
      // The longest text of a reason that a write may give.
      InjectedFaultCase{"SecondWriteESHUTDOWN",
                        {{"write", 2, "ESHUTDOWN"}},
                        ESHUTDOWN,
                        "21\n"},
      // Numbers that the C library has no text for, as a FUSE file system
      // may pass through.
      InjectedFaultCase{
          "FirstWriteUnknownNumber", {{"write", 1, "200"}}, 200, ""},
      InjectedFaultCase{
          "CloseUnknownNumber", {{"close", 1, "511"}}, 511, "21\n2\n"},
      InjectedFaultCase{"CloseEIO", {{"close", 1, "EIO"}}, EIO, "21\n2\n"},
      InjectedFaultCase{
          "CloseENOSPC", {{"close", 1, "ENOSPC"}}, ENOSPC, "21\n2\n"},
      InjectedFaultCase{
          "CloseEDQUOT", {{"close", 1, "EDQUOT"}}, EDQUOT, "21\n2\n"},
      // A failed write and then a failed close: the write's reason is the
      // one given.
      InjectedFaultCase{"FirstWriteEIOThenCloseENOSPC",
                        {{"write", 1, "EIO"}, {"close", 1, "ENOSPC"}},
                        EIO,
                        ""},
      InjectedFaultCase{"SecondWriteEDQUOTThenCloseEIO",
                        {{"write", 2, "EDQUOT"}, {"close", 1, "EIO"}},
                        EDQUOT,
                        "21\n"}};

  std::vector<InjectedFaultRun> runs;
  runs.reserve(2 * cases.size());
  for (const InjectedFaultCase& faultCase : cases) {
    runs.push_back({faultCase.name, faultCase, ChildOutput::Captured});
  }
  for (const InjectedFaultCase& faultCase : cases) {
    runs.push_back({std::string(faultCase.name) + "OnATerminal", faultCase,
                    ChildOutput::Terminal});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(, ProgramInjectedFaultTest,
                         testing::ValuesIn(injectedFaultRuns()),
                         caseName<InjectedFaultRun>);

// Where no heap is left, strerror cannot format the text of a number it has
// none for (it returns NULL): the report, its digits put together in place,
// is still whole.
TEST(ProgramAddressSpaceLimitTest,
     AtTheLeastThatARunNeedsReportsAnUnknownNumber) {
  SKIP_WITHOUT_STRACE();
  const long enough = leastAddressSpace();
  REQUIRE_ADDRESS_SPACE_LIMIT(enough);
  const Trace trace =
      traceWithFaults({{"write", 1, "200"}}, withAddressSpaceOf(enough));
  EXPECT_EQ(trace.run.standardError, writeError(200)) << enough << " bytes";
  EXPECT_EQ(trace.run.exitStatus, 1) << enough << " bytes";
}

// The digits of a number that the C library has no text for, put together
// in place, take no more stack than the run either.
TEST(ProgramStackLimitTest, AtTheLeastThatARunNeedsReportsAnUnknownNumber) {
  SKIP_WITHOUT_STRACE();
  for (const long padding : paddings()) {
    const long enough = leastStack(padding);
    ASSERT_NE(enough, 0) << "the program does not run right in 8 MiB of stack";
    // strace sets the other variables of stackEnvironment.
    std::vector<std::string> command = {"env", paddingVariable(padding)};
    const std::vector<std::string> limited = withStackOf(enough);
    command.insert(command.end(), limited.begin(), limited.end());
    const Trace trace = traceWithFaults({{"write", 1, "200"}}, command);
    EXPECT_EQ(trace.run.standardError, writeError(200))
        << enough << " bytes, padded by " << padding;
    EXPECT_EQ(trace.run.exitStatus, 1)
        << enough << " bytes, padded by " << padding;
  }
}

// A reader that has gone ends the program as it ends any Unix tool, unless
// SIGPIPE is ignored; then the write fails and is reported like any other.
TEST(ProgramBrokenPipeTest, EndsBySigpipeAndSaysNothing) {
  const ChildResult run =
      runChild({.argv = {program}, .output = ChildOutput::PipeWithoutReader});
  EXPECT_EQ(run.terminatingSignal, SIGPIPE);
  EXPECT_EQ(run.standardError, "");
}

TEST(ProgramBrokenPipeTest, WithSigpipeIgnoredSaysBrokenPipeAndExitsWithOne) {
  const ChildResult run =
      runChild({.argv = {"sh", "-c", "trap '' PIPE; exec \"$0\"", program},
                .output = ChildOutput::PipeWithoutReader});
  EXPECT_EQ(run.terminatingSignal, 0);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, writeError(EPIPE));
}

}  // namespace
