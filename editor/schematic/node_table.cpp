#include "editor/schematic/node_table.h"

#include <cmath>

#include "editor/coefficients/conversions.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {

void RebuildNodeTable(const SchematicGrid& grid, NodeTable& nodes) {
  for (int n = 0; n <= kMaxNodeNumber; ++n) {
    nodes.inUse[n] = 0;
    if (nodes.role[n] != kRoleKept) nodes.role[n] = kRolePlain;
  }
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (!IsNumbered(cell)) continue;
      const int n = NodeNumberOf(cell);
      // A hand-edited file can carry numbers the table has no entry for.
      if (n < 0 || n > kMaxNodeNumber) continue;
      nodes.inUse[n] = 1;
      if (nodes.role[n] == kRolePlain) {
        if (FieldLetter(cell, Direction::kLeft) == 'I') nodes.role[n] = kRoleInput;
        if (FieldLetter(cell, Direction::kRight) == 'O') nodes.role[n] = kRoleOutput;
      }
    }
  }
}

int AllocateNodeNumber(SchematicGrid& grid, NodeTable& nodes, int column, int row) {
  RebuildNodeTable(grid, nodes);
  int n = 1;
  while (n <= kMaxNodeNumber && nodes.inUse[n] != 0) ++n;
  grid.At(row, column).replace(0, 4, FormatNodeNumber(n));
  return n;
}

std::string FormatNodeNumber(int n) { return ZeroPad(n, 4); }

int NodeNumberOf(const GridCell& cell) {
  // The label after the node field ends the number, so the field alone holds it. Its four
  // characters can still spell something like 9E99; such a cell is no usable node.
  const double value = TextToNumber(std::string_view(cell).substr(0, 4));
  if (!(value > -10000 && value < 100000)) return -1;
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace pellan
