#include "editor/schematic/set_edge.h"

#include <string>

namespace pellan {
namespace {

struct FieldRef {
  int column, row;
  Direction direction;
};

bool InsideGrid(int column, int row) {
  return column >= 1 && column <= kGridColumns && row >= 1 && row <= kGridRows;
}

bool IsBlank(const GridCell& cell, Direction d) { return FieldLetter(cell, d) == ' '; }

// The three fields that describe the same connection as field d of (row, column) or overlap
// it: the neighbour's opposite field, a bypass line two cells away pointing here, and a bypass
// line of the other neighbour pointing across this cell. `count` of them exist in the grid.
int Rivals(int column, int row, Direction d, FieldRef (&rivals)[3], bool (&bypassOnly)[3]) {
  const int dc = ColumnStep(d), dr = RowStep(d);
  const Direction back = Opposite(d);
  const FieldRef candidates[3] = {{column + dc, row + dr, back},
                                  {column + 2 * dc, row + 2 * dr, back},
                                  {column - dc, row - dr, d}};
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (!InsideGrid(candidates[i].column, candidates[i].row)) continue;
    rivals[count] = candidates[i];
    bypassOnly[count] = i > 0;
    ++count;
  }
  return count;
}

bool Conflicts(const SchematicGrid& grid, const FieldRef& rival, bool bypassOnly) {
  const char letter = FieldLetter(grid.At(rival.row, rival.column), rival.direction);
  return bypassOnly ? letter == 'J' : letter != ' ';
}

}  // namespace

bool SetEdge(SchematicGrid& grid, int column, int row, Direction direction,
             std::string_view field, EdgeMode mode) {
  if (!InsideGrid(column, row)) return false;
  std::string source(field.substr(0, kFieldWidth));
  source.resize(kFieldWidth, ' ');

  FieldRef rivals[3];
  bool bypassOnly[3];
  const int count = Rivals(column, row, direction, rivals, bypassOnly);
  GridCell& cell = grid.At(row, column);

  if (mode == EdgeMode::kKeepExisting) {
    if (!IsBlank(cell, direction)) return false;
    for (int i = 0; i < count; ++i) {
      if (Conflicts(grid, rivals[i], bypassOnly[i])) return false;
    }
    SetField(cell, direction, source);
    return false;
  }

  if (source[0] == ' ') return false;
  bool neighbourCleared = !IsBlank(cell, direction);
  SetField(cell, direction, source);
  for (int i = 0; i < count; ++i) {
    if (!Conflicts(grid, rivals[i], bypassOnly[i])) continue;
    SetField(grid.At(rivals[i].row, rivals[i].column), rivals[i].direction, "");
    neighbourCleared = true;
  }
  return neighbourCleared;
}

}  // namespace pellan
