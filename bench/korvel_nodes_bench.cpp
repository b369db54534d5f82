// Speed of --nodes --noise on a cascade of 16 numeric direct-form II sections (65 nodes, 80
// noise sources at 32 nodes): the whole korvel process, the same in-process, and H(z) alone
// in-process for the ratio per analysis. The target is 50 ms for the whole process.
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

// One analysis of the 98 that the run above makes (65 nodes, 32 noise gains, H).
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
