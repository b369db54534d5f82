// A full redraw at zoom 1 of a grid in which every cell is used: the largest picture the
// editor draws after every change of the window or removal of an element.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "bench/full_grid.h"
#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/headless/headless_backend.h"

namespace pellan {
namespace {

// Every cell numbered, with an element to the right and one downwards, of every kind in turn.
void FillGrid(SchematicGrid& grid) {
  const char kinds[] = {'A', 'J', 'D', 'M'};
  FillFullGrid(
      grid, [&](int row, int column) { return std::string(1, kinds[(row + column) % 4]); },
      [&](int row, int column) { return std::string(1, kinds[(row + column + 1) % 4]); });
}

void BM_FullRedrawZoomOne(benchmark::State& state) {
  const Font font = LoadBenchFont();
  Screen screen(font);
  HeadlessBackend backend{KeyScript{}};
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  FillGrid(editor.grid);
  editor.state.zoom = 1;
  DrawFrame(editor);
  SetView(editor);
  const EditorState& view = editor.state;
  for (auto _ : state) {
    Redraw(editor, view.firstColumn, view.lastColumn, view.firstRow, view.lastRow, 1);
    benchmark::DoNotOptimize(editor.drawingSnapshot.bytes.data());
  }
}
BENCHMARK(BM_FullRedrawZoomOne)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellan

BENCHMARK_MAIN();
