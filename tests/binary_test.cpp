#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "declared_skip.h"

// What the program and the library are made of, read with binutils: how the
// program is linked and hardened, and that the library holds the two
// functions alone with all that the compiler made of them.

namespace {

constexpr const char* program = PROGRAM_PATH;
constexpr const char* library = LIBRARY_PATH;

// The two functions' symbols, in sorted order.
std::vector<std::string> functions() {
  return {"_Z10getBiggestiii", "_Z11getSmallestiii"};
}

std::string outputOf(const std::vector<std::string>& argv) {
  const ChildResult run = runChild({.argv = argv});
  EXPECT_EQ(run.exitStatus, 0) << argv[0] << ": " << run.standardError;
  return run.standardOutput;
}

std::vector<std::vector<std::string>> wordsOfLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    std::istringstream words(line);
    lines.emplace_back();
    for (std::string word; words >> word;) lines.back().push_back(word);
  }
  return lines;
}

std::uint64_t hex(const std::string& text) {
  return std::stoull(text, nullptr, 16);
}

struct Range {
  std::uint64_t begin, end;
  bool contains(const Range& other) const {
    return begin <= other.begin && other.end <= end;
  }
};

// The build hardens with every kind of protection, ahead of the user's own
// flags: flags that turn a kind off come later and win, and so fail its test
// here, as the program then lacks it. A kind that the toolchain lacks is
// tested too, so that its loss is seen.
#define SKIP_UNLESS_HARDENED() \
  if (!HARDENED) SKIP_BECAUSE("built with BIGGEST_SMALLEST_HARDEN=OFF")

// An LTO library holds compiler bytecode: its machine code, unwind entries
// and line tables are made when a caller links it.
#define SKIP_IF_LTO() \
  if (LIBRARY_IS_LTO) SKIP_BECAUSE("the library holds LTO bytecode")

// Where the toolchain applies every kind of protection (tests/CMakeLists.txt
// knows where), one found lacking was lost by the build.
TEST(ProgramBinaryTest, LacksNoKindOfHardening) {
  if (!TOOLCHAIN_APPLIES_EVERY_KIND) {
    SKIP_BECAUSE("the tests do not know this toolchain to apply every kind");
  }
  EXPECT_STREQ(HARDENING_UNSUPPORTED, "");
}

TEST(ProgramBinaryTest, IsPositionIndependentExecutable) {
  EXPECT_NE(outputOf({"readelf", "-h", "-W", program})
                .find("DYN (Position-Independent Executable file)"),
            std::string::npos);
}

TEST(ProgramBinaryTest, NeedsNoSharedLibrary) {
  if (!PROGRAM_IS_STATIC) {
    SKIP_BECAUSE(STATIC_WAS_ASKED ? "the toolchain cannot link a static PIE"
                                  : "built with BIGGEST_SMALLEST_STATIC=OFF");
  }
  const std::string elf = outputOf({"readelf", "-l", "-d", "-W", program});
  EXPECT_EQ(elf.find("program interpreter"), std::string::npos) << elf;
  EXPECT_EQ(elf.find("(NEEDED)"), std::string::npos) << elf;
}

// Every symbol is resolved at start-up, so that RELRO can cover the whole
// GOT: nothing in it stays writable for the rest of the run.
TEST(ProgramBinaryTest, BindsEverySymbolAtStartUp) {
  SKIP_UNLESS_HARDENED();
  bool bindNow = false;
  for (const auto& words : wordsOfLines(outputOf({"readelf", "-d", program}))) {
    const auto now = std::find_if(words.begin(), words.end(), [](auto& w) {
      return w == "BIND_NOW" || w == "NOW" || w == "(BIND_NOW)";
    });
    bindNow = bindNow || now != words.end();
  }
  EXPECT_TRUE(bindNow);
}

TEST(ProgramBinaryTest, RelroCoversTheWholeGot) {
  SKIP_UNLESS_HARDENED();
  std::vector<Range> relro;
  std::vector<std::pair<std::string, Range>> gots;
  const std::string elf = outputOf({"readelf", "-l", "-S", "-W", program});
  for (const auto& words : wordsOfLines(elf)) {
    if (words.size() >= 6 && words[0] == "GNU_RELRO") {
      relro.push_back({hex(words[2]), hex(words[2]) + hex(words[5])});
    }
    // "[NR] NAME PROGBITS ADDRESS OFFSET SIZE ...", with NR padded by a
    // space below ten.
    const auto name = std::find_if(words.begin(), words.end(), [](auto& w) {
      return w == ".got" || w == ".got.plt";
    });
    if (name != words.end() && words.end() - name >= 5 &&
        name[1] == "PROGBITS") {
      const std::uint64_t address = hex(name[2]);
      gots.push_back({*name, {address, address + hex(name[4])}});
    }
  }
  ASSERT_EQ(relro.size(), 1U) << elf;
  ASSERT_FALSE(gots.empty()) << elf;
  for (const auto& [name, range] : gots) {
    EXPECT_TRUE(relro[0].contains(range)) << name << " is writable\n" << elf;
  }
}

TEST(ProgramBinaryTest, StackIsNotExecutable) {
  SKIP_UNLESS_HARDENED();
  bool found = false;
  for (const auto& words :
       wordsOfLines(outputOf({"readelf", "-l", "-W", program}))) {
    if (words.empty() || words[0] != "GNU_STACK") continue;
    found = true;
    EXPECT_EQ(words.size(), 8U);
    EXPECT_EQ(words[6], "RW");
  }
  EXPECT_TRUE(found) << "no GNU_STACK segment, so the stack is executable";
}

// A function with an array on its stack, compiled with the program's own
// options, reads the canary (from the thread's control block on x86-64, from
// __stack_chk_guard on AArch64).
TEST(ProgramBinaryTest, IsCompiledWithStackProtector) {
  SKIP_UNLESS_HARDENED();
  const std::string canary = STACK_CANARY;
  if (canary.empty()) SKIP_BECAUSE("knows no canary of this processor");
  const std::string probe = outputOf({OBJDUMP, "-d", "-r", PROBE_PATH});
  EXPECT_NE(probe.find(canary), std::string::npos) << probe;
}

// The library's symbols with their address and size ("nm -S").
struct Symbol {
  std::string name;
  Range range;
};

std::vector<Symbol> definedGlobalSymbols() {
  std::vector<std::string> nm = {"nm", "-S", "--defined-only", "-g"};
  if (LIBRARY_IS_SHARED) nm.push_back("-D");
  nm.push_back(library);
  std::vector<Symbol> symbols;
  // "ADDRESS [SIZE] TYPE NAME": an LTO object's symbols have no size.
  for (const auto& words : wordsOfLines(outputOf(nm))) {
    if (words.size() < 3) continue;  // archive member names, blank lines
    const std::uint64_t address = hex(words[0]);
    const std::uint64_t size = words.size() == 4 ? hex(words[1]) : 0;
    symbols.push_back({words.back(), {address, address + size}});
  }
  return symbols;
}

Range rangeOf(const std::string& function) {
  for (const Symbol& symbol : definedGlobalSymbols()) {
    if (symbol.name == function) return symbol.range;
  }
  ADD_FAILURE() << function << " is not defined in " << library;
  return {0, 0};
}

// Coverage and sanitizers add records of their own beside the functions.
TEST(LibraryBinaryTest, DefinesTheTwoFunctionsAndNothingElse) {
  std::vector<std::string> names;
  for (const Symbol& symbol : definedGlobalSymbols()) {
    names.push_back(symbol.name);
  }
  std::sort(names.begin(), names.end());
  if (!INSTRUMENTED) {
    EXPECT_EQ(names, functions());
    return;
  }
  for (const std::string& function : functions()) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), function))
        << function;
  }
  EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "main"));
}

// Linking the library adds no start-up work: no stream set-up or any other
// static initialiser came along from main's half of the file.
TEST(LibraryBinaryTest, HasNoStaticInitialiser) {
  if (LIBRARY_IS_SHARED) {
    SKIP_BECAUSE("a shared library's start files bring initialisers");
  }
  if (INSTRUMENTED) SKIP_BECAUSE("instrumentation registers the object");
  SKIP_IF_LTO();
  const std::string sections = outputOf({"readelf", "-S", "-W", library});
  EXPECT_EQ(sections.find(".init_array"), std::string::npos) << sections;
  EXPECT_EQ(sections.find(".ctors"), std::string::npos) << sections;
}

// An unwinder (a profiler's backtrace, an exception thrown through a
// caller's callback) needs an FDE for every function it walks through.
TEST(LibraryBinaryTest, HasAnUnwindEntryForEachFunction) {
  SKIP_IF_LTO();
  std::vector<Range> fdes;
  for (const auto& words :
       wordsOfLines(outputOf({"readelf", "--debug-dump=frames", library}))) {
    if (words.size() < 6 || words[3] != "FDE") continue;
    const std::string& pc = words[5];  // "pc=BEGIN..END"
    const auto dots = pc.find("..");
    if (pc.rfind("pc=", 0) != 0 || dots == std::string::npos) continue;
    fdes.push_back({hex(pc.substr(3, dots - 3)), hex(pc.substr(dots + 2))});
  }
  for (const std::string& function : functions()) {
    const Range range = rangeOf(function);
    EXPECT_TRUE(
        std::any_of(fdes.begin(), fdes.end(),
                    [&](const Range& fde) { return fde.contains(range); }))
        << function << " has no FDE";
  }
}

// Wherever the flags make debug information (-g, in any build type), it maps
// the functions' code to their lines.
TEST(LibraryBinaryTest, HasSourceLinesForGetBiggestInDebugBuilds) {
  SKIP_IF_LTO();
  const std::string sections = outputOf({"readelf", "-S", "-W", library});
  if (sections.find(".debug_info") == std::string::npos) {
    SKIP_BECAUSE("the library holds no debug information (built without -g)");
  }
  const Range range = rangeOf("_Z10getBiggestiii");
  int lines = 0;
  for (const auto& words :
       wordsOfLines(outputOf({OBJDUMP, "--dwarf=decodedline", library}))) {
    // "FILE LINE ADDRESS ...", FILE as the compiler named it: "main.cpp",
    // "./main.cpp" or "../src/main.cpp", as the build directory lies.
    const std::string suffix = "main.cpp";
    if (words.size() < 3 || !words[0].ends_with(suffix)) continue;
    const std::size_t stem = words[0].size() - suffix.size();
    if (stem > 0 && words[0][stem - 1] != '/') continue;
    if (words[1].find_first_not_of("0123456789") != std::string::npos) continue;
    const std::uint64_t address = hex(words[2]);
    if (range.begin <= address && address < range.end) ++lines;
  }
  EXPECT_GT(lines, 0);
}

// A program's control-flow marking (x86-64's CET, AArch64's BTI and PAC) is
// the AND of its objects' markings: an unmarked library would take it away
// from every program that links it.
TEST(LibraryBinaryTest, IsMarkedForControlFlowProtection) {
  SKIP_UNLESS_HARDENED();
  SKIP_IF_LTO();
  if (LIBRARY_IS_SHARED) {
    SKIP_BECAUSE(
        "linked with the C library's start files, which lack the marking here");
  }
  const std::string marking = CONTROL_FLOW_MARKING;
  if (marking.empty()) SKIP_BECAUSE("knows no marking of this processor");
  const std::string notes = outputOf({"readelf", "-n", library});
  EXPECT_NE(notes.find(marking), std::string::npos) << notes;
}

TEST(LibraryBinaryTest, SharedLibraryHasVersionedSoname) {
  if (!LIBRARY_IS_SHARED) SKIP_BECAUSE("built as a static library");
  EXPECT_NE(outputOf({"readelf", "-d", library})
                .find("Library soname: [libbiggest-smallest.so.1]"),
            std::string::npos);
}

}  // namespace
