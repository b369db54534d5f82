// The editor's own work around every key on a full grid: the status line with the memory
// figure (counted over all cells), and a whole main-loop cycle of a line key (status line,
// cursor save, the edit, the partial redraw, the cursor restore, the block frame).
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "bench/full_grid.h"
#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/shell/command_key.h"
#include "editor/shell/main_loop.h"

namespace pellan {
namespace {

void FillGrid(SchematicGrid& grid) {
  FillFullGrid(grid, [](int, int) { return std::string("A"); });
}

void BM_StatusLineFullGrid(benchmark::State& state) {
  const Font font = LoadBenchFont();
  Screen screen(font);
  HeadlessBackend backend{KeyScript{}};
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  FillGrid(editor.grid);
  for (auto _ : state) benchmark::DoNotOptimize(StatusLine(editor));
}
BENCHMARK(BM_StatusLineFullGrid)->Unit(benchmark::kMicrosecond);

// Alt-Down and Alt-Up in turn: each line takes the place of the one before, so every key
// ends with a full redraw at zoom 2.
void BM_LineKeyCycleFullGrid(benchmark::State& state) {
  const int keys = 1000;
  KeyScript script;
  for (int i = 0; i < keys; ++i) {
    ScriptStep step;
    step.key = std::string(1, i % 2 == 0 ? '\x02' : '\x08');
    script.steps.push_back(step);
  }
  const Font font = LoadBenchFont();
  for (auto _ : state) {
    state.PauseTiming();
    Screen screen(font);
    HeadlessBackend backend{script};
    Runtime runtime(backend, screen);
    Editor editor(runtime);
    FillGrid(editor.grid);
    editor.state.cursorColumn = 5;
    editor.state.cursorRow = 4;
    DrawFrame(editor);
    SetView(editor);
    state.ResumeTiming();
    try {
      RunMainLoop(editor);
    } catch (const SessionEnd&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_LineKeyCycleFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellan
BENCHMARK_MAIN();
