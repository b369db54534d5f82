/*
 * Collects the nodes and elements of a layout cell by cell and then copies them into a schematic
 * grid. Put refuses an element whose field or edge is taken, Fits tells whether the used cells
 * keep to the margin, and Grid numbers the nodes. Numbers exist only in the grid, so nodes can be
 * added in any order.
 */
#include "editor/synthesis/sketch.h"

#include <vector>

#include "editor/schematic/node_table.h"

namespace pellan {

GridCell& Sketch::CellAt(int column, int row) {
  auto [at, created] = cells_.try_emplace({column, row}, EmptyCell());
  return at->second;
}

void Sketch::Node(int column, int row) {
  // Grid looks up each node with cells_.at, so a node must have its cell.
  CellAt(column, row);
  nodes_.insert({column, row});
}

void Sketch::Put(int column, int row, Direction d, char letter, const std::string& parameter) {
  const std::string where = "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
  if (FieldLetter(CellAt(column, row), d) != ' ') {
    throw SketchClash("two elements in one field of cell " + where);
  }
  // The neighbour's field towards this cell draws on the same edge.
  const auto neighbour = cells_.find({column + ColumnStep(d), row + RowStep(d)});
  // The neighbour is only looked up, never created: a new cell there would count in Fits.
  if (letter != 'I' && letter != 'O' && neighbour != cells_.end() &&
      FieldLetter(neighbour->second, Opposite(d)) != ' ') {
    throw SketchClash("two elements on one edge of cell " + where);
  }
  SetField(CellAt(column, row), d, std::string(1, letter) + parameter);
}

void Sketch::Input(int column, int row) {
  Node(column, row);
  Put(column, row, Direction::kLeft, 'I');
}

void Sketch::Output(int column, int row) {
  Node(column, row);
  Put(column, row, Direction::kRight, 'O');
}

bool Sketch::Fits() const {
  // Goes through the cells, not the nodes, so a cell with only a line in it counts too.
  for (const auto& [place, cell] : cells_) {
    const auto [column, row] = place;
    if (column < kSketchFirst || column > kSketchLastColumn || row < kSketchFirst ||
        row > kSketchLastRow) {
      return false;
    }
  }
  return true;
}

SchematicGrid Sketch::Grid() const {
  SchematicGrid grid;
  std::vector<std::pair<int, int>> inputs, outputs, others;
  for (const auto& place : nodes_) {  // (column, row) order: the grid's scan order
    const GridCell& cell = cells_.at(place);
    if (FieldLetter(cell, Direction::kLeft) == 'I') {
      inputs.push_back(place);
    } else if (FieldLetter(cell, Direction::kRight) == 'O') {
      outputs.push_back(place);
    } else {
      others.push_back(place);
    }
  }
  int number = 0;
  std::map<std::pair<int, int>, int> numbers;
  // An input at (5, 5), nodes at (2, 3) and (4, 2) and an output at (3, 2) get 1, 2, 3 and 4.
  for (const auto* group : {&inputs, &others, &outputs}) {
    for (const auto& place : *group) numbers[place] = ++number;
  }
  for (const auto& [place, cell] : cells_) {
    // The sketch's keys are (column, row) but At takes the row first, hence the swap.
    GridCell& target = grid.At(place.second, place.first);
    target = cell;
    if (const auto n = numbers.find(place); n != numbers.end()) {
      target.replace(0, 4, FormatNodeNumber(n->second));
    }
  }
  return grid;
}

}  // namespace pellan
