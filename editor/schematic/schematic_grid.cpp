/*
 * Builds the blank cell once, 4 + 4 * (2 + 16) = 76 characters, and fills the whole storage with
 * copies.
 */
#include "editor/schematic/schematic_grid.h"

namespace pellan {

const GridCell& EmptyCell() {
  static const GridCell empty = "    L:" + std::string(16, ' ') + "R:" + std::string(16, ' ') +
                                "U:" + std::string(16, ' ') + "D:" + std::string(16, ' ');
  return empty;
}

void SchematicGrid::Clear() {
  for (auto& row : cells_) row.fill(EmptyCell());
}

}  // namespace pellan
