// Speed of a whole analysis (reading the records to the factor section) on three structures:
// a direct-form II filter of order 8 with symbolic coefficients, a cascade of four numeric
// second-order sections, and a dense 9 x 9 matrix of delays whose expansion visits all
// 362,880 permutations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analyser/analysis.h"

namespace {

class CountingSink : public korvel::TextSink {
 public:
  void Write(std::string_view text) override { column += static_cast<int>(text.size()); }
  void EndLine() override { column = 1; }
  int Column() const override { return column; }
  void CountProduct(korvel::ExpansionMode) override { ++products; }
  long products = 0;
  int column = 1;
};

std::string Record(const std::string& name, int from, int to, const std::string& value = "") {
  return name + " " + std::to_string(from) + " " + std::to_string(to) + (value.empty() ? "" : " " + value);
}

// Input 1, adder 2, delayed values 3 .. 10, output 11.
std::vector<std::string> DirectFormTwo(int order) {
  const int output = order + 3;
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(output), Record("M", 1, 2, "1"),
                                    Record("B0", 2, output)};
  for (int k = 1; k <= order; ++k) {
    lines.push_back(Record("D", k == 1 ? 2 : k + 1, k + 2));
    lines.push_back(Record("A" + std::to_string(k), k + 2, 2));
    lines.push_back(Record("B" + std::to_string(k), k + 2, output));
  }
  return lines;
}

// Each section: input node, adder, two delayed values; its output is the next one's input.
std::vector<std::string> NumericCascade(int sections) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(4 * sections + 1)};
  for (int s = 0; s < sections; ++s) {
    const int in = 4 * s + 1;
    const int w = in + 1;
    const int out = in + 4;
    lines.push_back(Record("M", in, w, "1"));
    lines.push_back(Record("D", w, in + 2));
    lines.push_back(Record("D", in + 2, in + 3));
    lines.push_back(Record("M", in + 2, w, "-0.5" + std::to_string(s)));
    lines.push_back(Record("M", in + 3, w, "0.25"));
    lines.push_back(Record("M", w, out, "0.1"));
    lines.push_back(Record("M", in + 2, out, "0.2"));
    lines.push_back(Record("M", in + 3, out, "0.3" + std::to_string(s)));
  }
  return lines;
}

std::vector<std::string> DenseDelays(int nodes) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(nodes)};
  for (int from = 1; from <= nodes; ++from) {
    for (int to = 1; to <= nodes; ++to) {
      if (from != to) lines.push_back(Record("D", from, to));
    }
  }
  return lines;
}

void Analyse(benchmark::State& state, const std::vector<std::string>& lines) {
  long products = 0;
  for (auto _ : state) {
    CountingSink sink;
    const korvel::AnalysisResult result = korvel::Analyse(lines, sink);
    if (result.status != korvel::AnalysisStatus::kDone) state.SkipWithError(result.message.c_str());
    products += sink.products;
  }
  state.counters["products"] = benchmark::Counter(static_cast<double>(products) / state.iterations());
  state.counters["products_per_second"] =
      benchmark::Counter(static_cast<double>(products), benchmark::Counter::kIsRate);
}

void BM_DirectFormTwoOrder8(benchmark::State& state) { Analyse(state, DirectFormTwo(8)); }
void BM_NumericCascadeOfFourSections(benchmark::State& state) { Analyse(state, NumericCascade(4)); }
void BM_DenseDelays9x9(benchmark::State& state) { Analyse(state, DenseDelays(9)); }

BENCHMARK(BM_DirectFormTwoOrder8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumericCascadeOfFourSections)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseDelays9x9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
