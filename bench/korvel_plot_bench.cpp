// Speed of --plot for a direct-form II filter of order 12 with symbolic coefficients given
// values: the whole batch run (analysis, values, roots, plot file), and the plot alone from
// the numeric results, for each file kind. The target is 100 ms for the whole run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/analysis/batch.h"
#include "analyser/output/numeric_results.h"
#include "analyser/output/output_writer.h"
#include "analyser/output/plot_writer.h"

namespace {

constexpr int kOrder = 12;

std::string Netlist() {
  const int output = kOrder + 3;
  std::string text = "IN 1\r\nOUT " + std::to_string(output) + "\r\nM 1 2 1\r\nB0 2 " +
                     std::to_string(output) + "\r\n";
  for (int k = 1; k <= kOrder; ++k) {
    text += "D " + std::to_string(k == 1 ? 2 : k + 1) + " " + std::to_string(k + 2) + "\r\n";
    text += "A" + std::to_string(k) + " " + std::to_string(k + 2) + " 2\r\n";
    text += "B" + std::to_string(k) + " " + std::to_string(k + 2) + " " + std::to_string(output) +
            "\r\n";
  }
  return text;
}

// Coefficients of a stable filter: poles at radius 0.9 shrinking with k.
korvel::OutputOptions Options(const std::string& plot) {
  korvel::OutputOptions options;
  options.plotFile = plot;
  for (int k = 0; k <= kOrder; ++k) {
    options.values.emplace_back("B" + std::to_string(k), 1.0 / (k + 1));
    if (k > 0) options.values.emplace_back("A" + std::to_string(k), 0.5 / (k * k + 1));
  }
  return options;
}

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("korvel-bench-" + name)).string();
}

void BM_BatchRunWithPlot(benchmark::State& state, const std::string& ending) {
  const std::string netlist = TempFile("df2.net");
  std::ofstream(netlist, std::ios::binary) << Netlist();
  korvel::OutputWriter writer(Options(TempFile("plot" + ending)));
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (korvel::RunBatch({netlist}, out, err, {}, &writer) != 0) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK_CAPTURE(BM_BatchRunWithPlot, png, std::string(".png"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRunWithPlot, svg, std::string(".svg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRunWithPlot, pdf, std::string(".pdf"))->Unit(benchmark::kMillisecond);

void BM_PlotOnly(benchmark::State& state) {
  korvel::NumericResults numeric;
  numeric.b.assign(kOrder + 1, 0.1);
  numeric.a = {1.0};
  for (int k = 1; k <= kOrder; ++k) numeric.a.push_back(0.5 / (k * k + 1));
  numeric.poles = korvel::PolynomialRoots(std::vector<double>(numeric.a.rbegin(), numeric.a.rend()));
  korvel::PlotRequest request;
  request.file = TempFile("only.png");
  const std::vector<korvel::PlotCurve> curves = {{"bench", numeric}};
  for (auto _ : state) benchmark::DoNotOptimize(korvel::WritePlot(request, curves));
}
BENCHMARK(BM_PlotOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
