// Speed of a whole analysis (reading the records to the factor section) over the filter
// families: cascades of symbolic and numeric second-order sections, symbolic direct forms,
// all-pole lattices, chains and dense graphs of delays. "Reference" runs the permutation walk
// as first written, within the original bounds, for comparison.
//
//   korvel_expansion_bench --write-netlists=DIR   writes every netlist as DIR/NAME.psc instead
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/engine/filter_families.h"

namespace {

class CountingSink : public korvel::TextSink {
 public:
  void Write(std::string_view text) override { column += static_cast<int>(text.size()); }
  void EndLine() override { column = 1; }
  int Column() const override { return column; }
  void CountProduct(korvel::ExpansionMode) override { ++counted; }
  long counted = 0;
  int column = 1;
};

struct Netlist {
  std::string name;
  std::vector<std::string> lines;
  bool reference;  // also with the walk as first written (it takes at most seconds)
};

std::vector<Netlist> Families() {
  using namespace korvel::families;
  std::vector<Netlist> netlists;
  for (int k = 1; k <= 8; ++k)
    netlists.push_back({"cascade_" + std::to_string(k), Cascade(k, true), k <= 4});
  for (int k : {4, 8, 12, 14, 16}) {
    netlists.push_back({"numeric_cascade_" + std::to_string(k), Cascade(k, false), k <= 14});
  }
  for (int k : {2, 4, 8, 10, 16, 24, 32}) {
    netlists.push_back({"direct_form_" + std::to_string(k), DirectFormTwo(k), k <= 10});
  }
  for (int k = 2; k <= 12; ++k)
    netlists.push_back({"lattice_" + std::to_string(k), Lattice(k), k <= 7});
  for (int k : {10, 20, 30, 33, 40, 50}) {
    netlists.push_back({"chain_" + std::to_string(k), Chain(k), k <= 30});
  }
  for (int k = 6; k <= 12; ++k)
    netlists.push_back({"dense_" + std::to_string(k), Dense(k), k <= 10});
  return netlists;
}

void Analyse(benchmark::State& state, const std::vector<std::string>& lines,
             const korvel::AnalysisOptions& options) {
  long counted = 0;
  for (auto _ : state) {
    CountingSink sink;
    const korvel::AnalysisResult result = korvel::Analyse(lines, sink, options);
    if (result.status != korvel::AnalysisStatus::kDone) {
      state.SkipWithError(result.message.c_str());
      break;
    }
    counted += sink.counted;
  }
  state.counters["counted"] = benchmark::Counter(static_cast<double>(counted) / state.iterations());
}

bool WriteNetlists(const std::string& folder) {
  for (const Netlist& netlist : Families()) {
    std::ofstream file(folder + "/" + netlist.name + ".psc", std::ios::binary);
    for (const std::string& line : netlist.lines) file << line << "\r\n";
    if (!file) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kWrite = "--write-netlists=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kWrite, std::strlen(kWrite)) == 0) {
      return WriteNetlists(argv[i] + std::strlen(kWrite)) ? 0 : 1;
    }
  }
  korvel::AnalysisOptions reference = korvel::OriginalBoundsOptions();
  reference.referenceEngine = true;
  for (const Netlist& netlist : Families()) {
    benchmark::RegisterBenchmark(("BM_Korvel/" + netlist.name).c_str(), Analyse, netlist.lines,
                                 korvel::AnalysisOptions{})
        ->Unit(benchmark::kMillisecond);
    if (netlist.reference) {
      benchmark::RegisterBenchmark(("BM_Reference/" + netlist.name).c_str(), Analyse, netlist.lines,
                                   reference)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
