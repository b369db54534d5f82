/*
 * Lays a source cell over a grid cell; the first target that already holds an element triggers the
 * overlap question, and its answer fixes the edge mode for all later Place calls on the same
 * object.
 */
#include "editor/schematic/cell_placement.h"

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/set_edge.h"

namespace pellan {
namespace {

bool HasElement(const GridCell& cell) {
  for (Direction d : kDirections) {
    if (FieldLetter(cell, d) != ' ') return true;
  }
  return false;
}

}  // namespace

bool CellPlacement::Place(int column, int row, const GridCell& sourceCell) {
  if (column < 1 || column > kGridColumns || row < 1 || row > kGridRows) return false;
  GridCell source = sourceCell;
  source.resize(kCellLength, ' ');
  // Without a question callback the answer counts as overwrite. HasElement looks at the four
  // fields alone, so a target with just a node number asks nothing.
  if (!overlapAsked_ && HasElement(grid_.At(row, column))) {
    overlapAsked_ = true;
    keepExisting_ = askOverlap_ ? !askOverlap_() : false;
  }
  const EdgeMode mode = keepExisting_ ? EdgeMode::kKeepExisting : EdgeMode::kOverwrite;
  for (Direction d : kDirections) SetEdge(grid_, column, row, d, Field(source, d), mode);
  if (!keepExisting_) {
    GridCell& cell = grid_.At(row, column);
    cell.replace(0, 4, nodeRule_ == NodeFieldRule::kTakeSource ? source.substr(0, 4) : "    ");
  }
  return true;
}

}  // namespace pellan
