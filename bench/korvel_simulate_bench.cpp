// Speed of the simulator on a cascade of 16 second-order direct-form II sections (128
// branches): branch evaluations per second in double and in Q1.15 fixed point. The target in
// double is 50 million branch evaluations per second.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "analyser/netlist/netlist_file.h"
#include "analyser/simulate/signal_graph.h"
#include "analyser/simulate/simulator.h"

namespace {

constexpr int kSections = 16;
constexpr int kSamples = 1 << 16;

// Section k reads node 4k + 1 and writes node 4k + 5; poles at radius 0.9, zeros at -1.
std::vector<std::string> Cascade() {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(4 * kSections + 1)};
  for (int k = 0; k < kSections; ++k) {
    const std::string in = std::to_string(4 * k + 1);
    const std::string sum = std::to_string(4 * k + 2);
    const std::string t1 = std::to_string(4 * k + 3);
    const std::string t2 = std::to_string(4 * k + 4);
    const std::string out = std::to_string(4 * k + 5);
    for (const std::string& line :
         {"M " + in + " " + sum + " 1.0", "D " + sum + " " + t1, "D " + t1 + " " + t2,
          "M " + t1 + " " + sum + " 1.2", "M " + t2 + " " + sum + " -0.81",
          "M " + sum + " " + out + " 0.15", "M " + t1 + " " + out + " 0.3",
          "M " + t2 + " " + out + " 0.15"}) {
      lines.push_back(line);
    }
  }
  return lines;
}

void BM_SimulateCascade(benchmark::State& state, bool fixed) {
  const korvel::SignalGraphResult built = korvel::BuildSignalGraph(Cascade(), {});
  if (!built.ok) {
    state.SkipWithError(built.message.c_str());
    return;
  }
  korvel::Simulator simulator(built.graph);
  if (fixed) simulator.UseFixed({});
  std::vector<double> input(kSamples);
  std::vector<std::int64_t> words(kSamples);
  for (int k = 0; k < kSamples; ++k) {
    input[k] = (k * 7919 % 2001 - 1000) / 1000.0;
    words[k] = static_cast<std::int64_t>(input[k] * 16000);
  }
  for (auto _ : state) {
    simulator.Reset();
    double sum = 0.0;
    for (int k = 0; k < kSamples; ++k) {
      sum += fixed ? static_cast<double>(simulator.StepFixed(words[k])) : simulator.Step(input[k]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["branches/s"] = benchmark::Counter(
      static_cast<double>(simulator.BranchCount()) * kSamples * state.iterations(),
      benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SimulateCascade, double, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SimulateCascade, q15, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
