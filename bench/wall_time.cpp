// Times whole runs of programs side by side for bench/run. It starts each run
// itself with posix_spawn, rather than from a shell, whose own cost of
// starting a program (milliseconds) would dwarf runs that take less and pull
// every ratio towards 1. Each round runs every program once, starting from
// the next program each round, so that a change in the machine's load falls
// on all of them alike; the first WARMUP rounds are not counted. Each run has
// an empty environment, as the instruction counts have, and its output goes
// to /dev/null.
//
// Prints, for each program in the order given, the median wall time of a run
// in microseconds: the median, since a shared machine's load adds long runs
// now and then and a mean follows them. Exits 1 if a run fails to start or
// does not exit with 0.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace {

// strerror's text, without its buffer shared between threads.
std::string describe(int error) {
  return std::generic_category().message(error);
}

// The nanoseconds that one run of the program takes, from before it is
// spawned to after it is reaped; -1 when it does not run to an exit with 0.
long long timeOneRun(const std::string& program) {
  posix_spawn_file_actions_t actions;
  int error = posix_spawn_file_actions_init(&actions);
  if (error == 0) {
    error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                             "/dev/null", O_WRONLY, 0);
    if (error != 0) posix_spawn_file_actions_destroy(&actions);
  }
  if (error != 0) {
    static_cast<void>(
        std::fprintf(stderr, "wall_time: %s\n", describe(error).c_str()));
    return -1;
  }
  std::string path = program;
  std::vector<char*> argv = {path.data(), nullptr};
  std::vector<char*> environment = {nullptr};
  pid_t child = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr,
                                  argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    static_cast<void>(std::fprintf(stderr, "wall_time: cannot start %s: %s\n",
                                   program.c_str(), describe(spawned).c_str()));
    return -1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) {
      static_cast<void>(std::fprintf(stderr, "wall_time: waitpid: %s\n",
                                     describe(errno).c_str()));
      return -1;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    static_cast<void>(std::fprintf(
        stderr, "wall_time: %s did not exit with 0\n", program.c_str()));
    return -1;
  }
  return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = argc < 4 ? 0 : std::strtol(argv[1], nullptr, 10);
  const long warmup = argc < 4 ? -1 : std::strtol(argv[2], nullptr, 10);
  if (rounds < 1 || warmup < 0) {
    static_cast<void>(std::fprintf(
        stderr, "usage: wall_time ROUNDS>0 WARMUP>=0 PROGRAM...\n"));
    return 2;
  }
  const std::vector<std::string> programs(argv + 3, argv + argc);
  const std::size_t count = programs.size();
  std::vector<std::vector<long long>> times(count);
  for (long round = -warmup; round < rounds; ++round) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t j =
          (static_cast<std::size_t>(round + warmup) + i) % count;
      const long long nanoseconds = timeOneRun(programs[j]);
      if (nanoseconds < 0) return 1;
      if (round >= 0) times[j].push_back(nanoseconds);
    }
  }
  for (std::vector<long long>& runs : times) {
    // Of an even number of runs, the upper of the two middle ones.
    const auto middle = runs.begin() + static_cast<long>(runs.size() / 2);
    std::nth_element(runs.begin(), middle, runs.end());
    std::printf("%lld\n", (*middle + 500) / 1000);
  }
  return 0;
}
