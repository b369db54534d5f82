// pellan --export of a grid in which every cell is used, in each format: the largest picture
// the export makes. Target: within 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/full_grid.h"
#include "editor/picture/picture_export.h"

namespace pellan {
namespace {

// Every cell numbered, with an element to the right and one downwards, of every kind in turn;
// every multiplier with a coefficient of full length.
SchematicGrid FullGrid() {
  SchematicGrid grid;
  const char kinds[] = {'A', 'J', 'D', 'M'};
  FillFullGrid(
      grid,
      [&](int row, int column) { return std::string(1, kinds[(row + column) % 4]) + "+.3333333333333"; },
      [&](int row, int column) { return std::string(1, kinds[(row + column + 1) % 4]) + "b12"; });
  return grid;
}

void BM_ExportFullGrid(benchmark::State& state, const char* extension, bool labels) {
  const SchematicGrid grid = FullGrid();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("pellan_bench_" + std::to_string(getpid()) + extension)).string();
  PictureOptions options;
  options.labels = labels;
  for (auto _ : state) {
    const PictureOutcome outcome = ExportPicture(grid, path, options);
    if (!outcome.ok) throw std::runtime_error(outcome.error);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK_CAPTURE(BM_ExportFullGrid, svg, ".svg", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFullGrid, svg_labels, ".svg", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFullGrid, pdf_labels, ".pdf", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFullGrid, png_labels_150dpi, ".png", true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellan

BENCHMARK_MAIN();
