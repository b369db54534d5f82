#pragma once
// A structure being laid out on the grid: node cells and the elements leaving cells, each in
// a field of its own. The nodes get their numbers when the sketch becomes a grid.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// The margin the examples keep: the structures use columns and rows 2 to 24 (rows to 23).
inline constexpr int kSketchFirst = 2;
inline constexpr int kSketchLastColumn = kGridColumns - 1;
inline constexpr int kSketchLastRow = kGridRows - 1;

// Thrown by a layout that would put an element where another one is: a fault of the layout.
class SketchClash : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Sketch {
 public:
  // The cell becomes a node. Numbers: the input 1, the output the last, the others column by
  // column from the top, as the grid is scanned.
  void Node(int column, int row);
  // The element `letter` (A line, D delay, M multiplier, I input, O output) with its
  // parameter in the field `d` of the cell.
  void Put(int column, int row, Direction d, char letter, const std::string& parameter = "");
  void Input(int column, int row);
  void Output(int column, int row);

  // Whether every cell used lies inside the margin.
  bool Fits() const;
  SchematicGrid Grid() const;

 private:
  GridCell& CellAt(int column, int row);
  std::map<std::pair<int, int>, GridCell> cells_;  // (column, row)
  std::set<std::pair<int, int>> nodes_;
};

}  // namespace pellan
