#pragma once
// What the editor's benchmarks stand on: the screen font, and a grid in which every cell is
// a numbered node with the fields a benchmark asks for.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/runtime/font.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

inline Font LoadBenchFont() {
  std::string error;
  std::optional<Font> font = Font::LoadDefault(error);
  if (!font) throw std::runtime_error(error);
  return *font;
}

// Numbers every cell, in scan order, and gives it the right and down fields made for its row
// and column (an empty text leaves that field empty).
using FieldOf = std::function<std::string(int row, int column)>;
inline void FillFullGrid(SchematicGrid& grid, const FieldOf& right, const FieldOf& down = {}) {
  int number = 1;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      GridCell& cell = grid.At(row, column);
      cell.replace(0, 4, FormatNodeNumber(number++));
      if (right) SetField(cell, Direction::kRight, right(row, column));
      if (down) SetField(cell, Direction::kDown, down(row, column));
    }
  }
}

}  // namespace pellan
