// Saving the largest schematic: all 600 cells used by one long serpentine chain of lines,
// multipliers and delays (most of which the check must split by new nodes), with side lines
// that make fan-out nodes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/shell/check_and_save.h"
#include "editor/netlist/netlist_builder.h"
#include "editor/netlist/editor_test_support.h"
#include "editor/netlist/grid_test_support.h"

namespace {

using namespace pellan;
using pellan::testing::TestGrid;

// Builds the chain as a snake: odd rows run right, even rows run left, and the last cell of a row
// points down, so the next row starts in the same column. Row 1 ends at column kGridColumns, which
// is where row 2 begins. The very last cell carries only the output.
TestGrid FullGrid() {
  TestGrid g;
  g.Node(1, 1, 1).Input(1, 1);
  // Counts cells along the chain, not per row, so the element pattern runs on across row ends.
  int step = 0;
  for (int row = 1; row <= kGridRows; ++row) {
    const bool rightwards = row % 2 == 1;
    for (int i = 1; i <= kGridColumns; ++i, ++step) {
      const int column = rightwards ? i : kGridColumns + 1 - i;
      const bool rowEnd = i == kGridColumns;
      if (row == kGridRows && rowEnd) {
        g.Output(row, column);
        continue;
      }
      // The row end is tested first, as it overrides the row's own direction.
      const Direction d = rowEnd ? Direction::kDown : rightwards ? Direction::kRight : Direction::kLeft;
      switch (step % 4) {
        case 0: g.Line(row, column, d); break;
        case 1: g.Multiplier(row, column, d, 0.5); break;
        case 2: g.Delay(row, column, d); break;
        default: g.Multiplier(row, column, d, "k"); break;
      }
      // A side line down every seventh cell: a second element leaving the cell.
      if (!rowEnd && row < kGridRows && step % 7 == 3) g.Line(row, column, Direction::kDown);
    }
  }
  return g;
}

void BM_BuildNetlistFullGrid(benchmark::State& state) {
  const TestGrid full = FullGrid();
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh copy gives each pass the same starting grid; the pause keeps the copying out of the
    // measured time.
    TestGrid g = full;
    state.ResumeTiming();
    const NetlistSection section = BuildNetlist(g.grid, g.nodes, [](int) {});
    benchmark::DoNotOptimize(section.lines.data());
    state.counters["records"] = static_cast<double>(section.lines.size());
    state.counters["passes"] = section.passCount;
  }
}
BENCHMARK(BM_BuildNetlistFullGrid)->Unit(benchmark::kMillisecond);

void BM_CheckAndSaveFullGrid(benchmark::State& state) {
  const TestGrid full = FullGrid();
  pellan::testing::TestEditor t;
  // The process id keeps benchmarks running at the same time from sharing a file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("pellan_bench_" + std::to_string(::getpid()) + ".PSC"))
                               .string();
  for (auto _ : state) {
    state.PauseTiming();
    // Grid and nodes are restored together; other editor state carries over between passes.
    t.editor.grid = full.grid;
    t.editor.nodes = full.nodes;
    state.ResumeTiming();
    if (!CheckAndSave(file, t.editor)) state.SkipWithError("the file was not written");
  }
  // Removed once after the loop, so deletion is not timed.
  std::filesystem::remove(file);
}
BENCHMARK(BM_CheckAndSaveFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
