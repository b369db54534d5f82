// Speed of --nodes --noise on a cascade of 16 numeric direct-form II sections (65 nodes, 80
// noise sources at 32 nodes): the whole korvel process, the same in-process, its analyses
// alone, and H(z) alone for the ratio per analysis. The target is 50 ms for the whole process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/analysis/batch.h"
#include "analyser/engine/filter_families.h"
#include "analyser/nodes/node_batch.h"
#include "analyser/nodes/node_netlists.h"
#include "analyser/terms/result_model.h"
#include "analyser/text/stream_sink.h"

extern char** environ;

namespace {

constexpr int kSections = 16;

std::string NetlistFile() {
  const std::string file =
      (std::filesystem::temp_directory_path() / "korvel-bench-cascade16.net").string();
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : korvel::families::Cascade(kSections, false)) out << line << "\r\n";
  return file;
}

void BM_NodesAndNoiseWholeProcess(benchmark::State& state) {
  const std::string file = NetlistFile();
  std::vector<std::string> arguments = {KORVEL_PROGRAM, "--nodes", "--noise", "--bits", "16", file};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("korvel could not be started");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("korvel failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_NodesAndNoiseWholeProcess)->Unit(benchmark::kMillisecond);

void BM_NodesAndNoise(benchmark::State& state) {
  const std::string file = NetlistFile();
  korvel::NodeOptions options;
  options.nodes = true;
  options.noise = true;
  options.bits = 16;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (korvel::RunNodeBatch({file}, options, {}, {}, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
    }
  }
}
BENCHMARK(BM_NodesAndNoise)->Unit(benchmark::kMillisecond);

// The analyses alone that the run above makes (65 nodes, the output's being H, and 32 noise
// gains), their text written to memory: what the norms and formats add is the difference.
void BM_NodeAnalysesAlone(benchmark::State& state) {
  const std::vector<std::string> lines = korvel::families::Cascade(kSections, false);
  const korvel::NetlistShape shape = korvel::ReadShape(lines);
  std::vector<std::vector<std::string>> netlists;
  for (const int node : shape.nodes) netlists.push_back(korvel::WithOutputAt(lines, node));
  for (const int node : shape.nodes) {
    if ((node - 1) % 4 == 1 || ((node - 1) % 4 == 0 && node > 1)) {  // each section's w and y
      netlists.push_back(korvel::WithInputInto(lines, node, shape.unusedNode));
    }
  }
  korvel::AnalysisOptions options;
  options.holdUntilComplete = true;
  for (auto _ : state) {
    for (const std::vector<std::string>& netlist : netlists) {
      std::ostringstream out;
      korvel::StreamSink sink(out);
      korvel::ResultModel model;
      korvel::Analyse(netlist, sink, options, &model);
    }
  }
  state.counters["analyses"] = static_cast<double>(netlists.size());
}
BENCHMARK(BM_NodeAnalysesAlone)->Unit(benchmark::kMillisecond);

// One analysis of the 97 that the run above makes.
void BM_TransferFunctionAlone(benchmark::State& state) {
  const std::string file = NetlistFile();
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (korvel::RunBatch({file}, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(BM_TransferFunctionAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
