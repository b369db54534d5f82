#pragma once
// Writing one direction field of a cell while keeping every connection between two grid
// points held by one element only.
#include <string_view>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

enum class EdgeMode {
  kOverwrite,     // the new field wins: conflicting neighbour fields are cleared
  kKeepExisting,  // taken only when the field and every rival of it are free
};

// Sets field `direction` of cell (row, column) from the 16-character `field` text (shorter
// texts are blank-filled). Returns true when an existing element was overwritten or a
// neighbour's field cleared, i.e. when the picture needs a full redraw. Cells outside rows
// 1..24 and columns 1..25 are left alone.
bool SetEdge(SchematicGrid& grid, int column, int row, Direction direction,
             std::string_view field, EdgeMode mode);

}  // namespace pellan
