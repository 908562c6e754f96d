// Calls one function on random triples, for callgrind to count what one call
// costs: bench/run collects only inside the named function.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "contenders.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    static_cast<void>(
        std::fprintf(stderr, "usage: call_cost FUNCTION CALLS\n"));
    return 2;
  }
  for (const Contender& contender : contenders) {
    if (std::strcmp(contender.name, argv[1]) != 0) continue;
    const auto triples =
        makeTriples(Arrangement::Random, std::strtoul(argv[2], nullptr, 10));
    long long sum = 0;
    for (const Triple& t : triples) sum += contender.function(t.a, t.b, t.c);
    std::printf("%lld\n", sum);
    return 0;
  }
  static_cast<void>(
      std::fprintf(stderr, "call_cost: no function named %s\n", argv[1]));
  return 2;
}
