// A full redraw at zoom 1 of a grid in which every cell is used: the largest picture the
// editor draws after every change of the window or removal of an element.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

Font LoadFont() {
  std::string error;
  std::optional<Font> font = Font::LoadDefault(error);
  if (!font) throw std::runtime_error(error);
  return *font;
}

// Every cell numbered, with an element to the right and one downwards, of every kind in turn.
void FillGrid(SchematicGrid& grid) {
  const char kinds[] = {'A', 'J', 'D', 'M'};
  int number = 1;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      GridCell& cell = grid.At(row, column);
      cell.replace(0, 4, FormatNodeNumber(number++));
      SetField(cell, Direction::kRight, std::string(1, kinds[(row + column) % 4]));
      SetField(cell, Direction::kDown, std::string(1, kinds[(row + column + 1) % 4]));
    }
  }
}

void BM_FullRedrawZoomOne(benchmark::State& state) {
  const Font font = LoadFont();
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
