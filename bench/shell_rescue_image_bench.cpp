// The rescue image a crash would write is kept up to date before every key test. While the
// editor only waits (the cursor blinks) the keeper compares and does nothing else; after an
// edit it rebuilds the image of the whole grid. Both on a full grid of 600 used cells.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "bench/full_grid.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/shell/rescue.h"

namespace pellan {
namespace {

struct FullEditor {
  FullEditor() : font(LoadBenchFont()), screen(font), runtime(backend, screen), editor(runtime) {
    FillFullGrid(
        editor.grid, [](int row, int) { return "Mcoefficient" + std::to_string(row); },
        [](int, int) { return std::string("D"); });
    editor.document.currentName = "FULL";
    editor.document.isModified = 1;
  }
  Font font;
  Screen screen;
  HeadlessBackend backend{KeyScript{}};
  Runtime runtime;
  Editor editor;
};

void BM_RescueImageWhileIdle(benchmark::State& state) {
  FullEditor full;
  RescueImageKeeper keeper;
  keeper.Update(full.editor);
  for (auto _ : state) keeper.Update(full.editor);
}
BENCHMARK(BM_RescueImageWhileIdle)->Unit(benchmark::kMicrosecond);

void BM_RescueImageAfterAnEdit(benchmark::State& state) {
  FullEditor full;
  RescueImageKeeper keeper;
  int flip = 0;
  for (auto _ : state) {
    SetField(full.editor.grid.At(12, 12), Direction::kLeft, (flip ^= 1) ? "D" : "A");
    keeper.Update(full.editor);
  }
  state.counters["image_bytes"] = static_cast<double>(PrepareRescueImage(full.editor).contents.size());
}
BENCHMARK(BM_RescueImageAfterAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellan

BENCHMARK_MAIN();
