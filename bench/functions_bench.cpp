/*
 * Times every contender on random, sorted and all-equal triples: main builds the inputs, registers
 * one benchmark for each pairing, then runs those the command line selects.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "contenders.h"

namespace {

constexpr std::size_t triplesPerPass = 4096;

void timeCalls(benchmark::State& state, Function function,
               const std::vector<Triple>& triples) {
  for ([[maybe_unused]] auto _ : state) {
    for (const Triple& t : triples) {
      // Without this, a call whose result goes unused could be optimised away.
      benchmark::DoNotOptimize(function(t.a, t.b, t.c));
    }
  }
  // One iteration is a whole pass, so items give the rate per call: 10 iterations count 40,960.
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(triples.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Registered benchmarks hold references to these vectors, which must therefore outlive the run
  // below.
  static const struct {
    const char* name;
    std::vector<Triple> triples;
  } inputs[] = {
      {"random", makeTriples(Arrangement::Random, triplesPerPass)},
      {"sorted", makeTriples(Arrangement::Sorted, triplesPerPass)},
      {"allEqual", makeTriples(Arrangement::AllEqual, triplesPerPass)},
  };
  for (const auto& input : inputs) {
    for (const Contender& contender : contenders) {
      const std::string name = std::string(contender.name) + "/" + input.name;
      benchmark::RegisterBenchmark(name.c_str(), timeCalls, contender.function,
                                   std::cref(input.triples));
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
