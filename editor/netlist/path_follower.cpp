#include "editor/netlist/path_follower.h"

#include "editor/netlist/branch_coefficient.h"
#include "editor/netlist/node_numbering.h"

namespace pellan {
namespace {

// A path that visits more cells than the grid has must have come round to a cell it passed.
// A bypass line is two path steps, the cell it hops over being one, so the bound is doubled.
constexpr std::size_t kMaxPathSteps = 2 * kGridRows * kGridColumns;

// The element letters a line cell passes on, in the order they are looked for.
constexpr char kPassedLetters[] = {'D', 'M', 'A', 'J'};

// The weighted element already on the path, or 0.
char WeightedKind(const std::string& kinds) {
  const auto at = kinds.find_first_of("MD");
  return at == std::string::npos ? '\0' : kinds[at];
}

}  // namespace

bool InsideGrid(int row, int column) {
  return row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns;
}

PathEnd FollowPath(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, BranchTrace& trace) {
  for (;;) {
    const GridCell cell = grid.At(trace.row, trace.column);
    if (IsNumbered(cell)) return PathEnd::kNode;
    if (trace.path.size() > kMaxPathSteps) return PathEnd::kEndless;

    char letter = '\0';
    Direction direction = Direction::kLeft;
    for (char candidate : kPassedLetters) {
      if (FindField(cell, candidate, direction)) {
        letter = candidate;
        break;
      }
    }
    if (letter == '\0') return PathEnd::kDeadEnd;

    const int cells = letter == 'J' ? 2 : 1;
    const int row = trace.row + RowStep(direction) * cells;
    const int column = trace.column + ColumnStep(direction) * cells;
    if (!InsideGrid(row, column)) return PathEnd::kDeadEnd;

    trace.row = row;
    trace.column = column;
    if (letter == 'J') trace.path.push_back({direction, 1, true});
    trace.path.push_back({direction, 1, false});
    if (letter == 'D' || letter == 'M') {
      // A second weighted element: the branch must end with the first one.
      if (const char weighted = WeightedKind(trace.kinds)) {
        SplitPath(grid, nodes, pass, trace, weighted);
      }
      if (letter == 'M') {
        trace.coefficient = CombineCoefficient(trace.coefficient, FieldParameter(cell, direction));
      }
    }
    trace.kinds += letter;
  }
}

void SplitPath(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, BranchTrace& trace,
               char letter) {
  std::size_t i = trace.path.size();
  while (i > 0 && (i > trace.kinds.size() || trace.kinds[i - 1] != letter)) {
    const PathStep& step = trace.path[i - 1];
    trace.row -= RowStep(step.direction) * step.cells;
    trace.column -= ColumnStep(step.direction) * step.cells;
    --i;
  }
  if (i > 0 && trace.path[i - 1].endsMidBypass) {
    const PathStep& farHalf = trace.path[i];
    trace.row += RowStep(farHalf.direction);
    trace.column += ColumnStep(farHalf.direction);
  }
  NumberNewNode(grid, nodes, trace.column, trace.row);
  pass.newNodeInPass = 1;
}

}  // namespace pellan
