// drawing_screenshots OUTPUT_FOLDER: draws a sample schematic holding every kind of element,
// in every direction, at every zoom, and writes one PNG per window shown.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/script/png_writer.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

void Node(SchematicGrid& grid, int column, int row, int number) {
  grid.At(row, column).replace(0, 4, FormatNodeNumber(number));
}

void Element(SchematicGrid& grid, int column, int row, Direction dir, char letter) {
  SetField(grid.At(row, column), dir, std::string(1, letter));
}

// Fits the window of zoom 2 (columns 1..12, rows 1..8).
void BuildSample(SchematicGrid& grid) {
  using enum Direction;
  // Row 2, to the right: input, line, multiplier, delay, a bypass over a crossing line, output.
  Node(grid, 2, 2, 1), Element(grid, 2, 2, kLeft, 'I'), Element(grid, 2, 2, kRight, 'A');
  Node(grid, 3, 2, 2), Element(grid, 3, 2, kRight, 'M');
  Node(grid, 4, 2, 3), Element(grid, 4, 2, kRight, 'D');
  Node(grid, 5, 2, 4), Element(grid, 5, 2, kRight, 'J');
  Node(grid, 7, 2, 5), Element(grid, 7, 2, kRight, 'O');
  Element(grid, 6, 1, kDown, 'A'), Element(grid, 6, 2, kDown, 'A'), Node(grid, 6, 3, 0);
  // Column 9, downwards; column 10, upwards; a line crossing the downward bypass.
  Node(grid, 9, 1, 10), Element(grid, 9, 1, kDown, 'A');
  Node(grid, 9, 2, 11), Element(grid, 9, 2, kDown, 'M');
  Node(grid, 9, 3, 12), Element(grid, 9, 3, kDown, 'D');
  Node(grid, 9, 4, 13), Element(grid, 9, 4, kDown, 'J');
  Node(grid, 9, 6, 123);
  Element(grid, 8, 5, kRight, 'A'), Element(grid, 9, 5, kRight, 'A');
  Node(grid, 10, 6, 20), Element(grid, 10, 6, kUp, 'A');
  Node(grid, 10, 5, 21), Element(grid, 10, 5, kUp, 'M');
  Node(grid, 10, 4, 22), Element(grid, 10, 4, kUp, 'D');
  Node(grid, 10, 3, 23), Element(grid, 10, 3, kUp, 'J');
  Node(grid, 10, 1, 600);
  // Row 7, to the left, with a bypass over a crossing line in column 3.
  Node(grid, 7, 7, 30), Element(grid, 7, 7, kLeft, 'A');
  Node(grid, 6, 7, 31), Element(grid, 6, 7, kLeft, 'M');
  Node(grid, 5, 7, 32), Element(grid, 5, 7, kLeft, 'D');
  Node(grid, 4, 7, 33), Element(grid, 4, 7, kLeft, 'J');
  Node(grid, 2, 7, 34);
  Element(grid, 3, 6, kDown, 'A'), Element(grid, 3, 7, kDown, 'A');
}

bool Shoot(Editor& editor, int zoom, int column, int row, const std::filesystem::path& file) {
  editor.state.zoom = zoom;
  editor.state.cursorColumn = column;
  editor.state.cursorRow = row;
  DrawFrame(editor);
  SetView(editor);
  std::string error;
  if (!WriteScreenPng(editor.screen, file.string(), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  std::printf("%s\n", file.string().c_str());
  return true;
}

int Run(const std::filesystem::path& folder) {
  std::string error;
  std::optional<Font> font = Font::LoadDefault(error);
  if (!font) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  Screen screen(*font);
  HeadlessBackend backend{KeyScript{}};
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  BuildSample(editor.grid);

  bool ok = Shoot(editor, 1, 1, 1, folder / "zoom1.png") && Shoot(editor, 2, 1, 1, folder / "zoom2.png");
  // Zoom 4 shows 6 x 4 cells and zoom 8 3 x 2: tile the sample's 12 x 8 cells.
  for (int zoom : {4, 8}) {
    const int columns = 25 / zoom, rows = 16 / zoom;
    for (int first = 1; ok && first <= 12; first += columns) {
      for (int top = 1; ok && top <= 8; top += rows) {
        const std::string name = "zoom" + std::to_string(zoom) + "_c" + std::to_string(first) +
                                 "_r" + std::to_string(top) + ".png";
        ok = Shoot(editor, zoom, first + columns / 2, top + rows / 2, folder / name);
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace pellan

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: drawing_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  return pellan::Run(argv[1]);
}
