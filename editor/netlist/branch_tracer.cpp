/*
 * Walks the grid and turns each branch that leaves a numbered cell into a netlist record or a
 * warning. TraceBranches finds the starting elements, TraceBranch takes the first step and lets
 * FollowPath go on to the end, and WriteRecord picks the kind of record. Dead ends are numbered as
 * new nodes and reported through newNodeInPass. Lines and warnings are added only when writePass
 * is set, but the name width grows in any pass.
 */
#include "editor/netlist/branch_tracer.h"

#include "editor/coefficients/conversions.h"
#include "editor/netlist/branch_coefficient.h"
#include "editor/netlist/netlist_records.h"
#include "editor/netlist/node_numbering.h"
#include "editor/netlist/path_follower.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

// A J spans two cells, so its far end lies two steps away and the cell between is skipped.
int StepCells(char letter) { return letter == 'J' ? 2 : 1; }

// The input mark in the L field and the output mark in the R field are no elements.
bool IsMark(Direction direction, char letter) {
  return (direction == Direction::kLeft && letter == 'I') ||
         (direction == Direction::kRight && letter == 'O');
}

bool IsElement(char letter) {
  return letter == 'A' || letter == 'J' || letter == 'D' || letter == 'M';
}

void WriteRecord(NetlistPass& pass, const BranchTrace& trace, int toNode) {
  const int fromNode = trace.fromNode;
  // The order decides mixed branches: a delay anywhere on the path wins over a multiplier, and a
  // path with neither is written with the factor 1.
  if (trace.kinds.find('D') != std::string::npos) {
    pass.lines.push_back(DelayRecord(pass.nameWidth, fromNode, toNode));
  } else if (trace.kinds.find('M') != std::string::npos) {
    if (IsNumericCoefficient(trace.coefficient)) {
      pass.lines.push_back(
          NumericRecord(pass.nameWidth, fromNode, toNode, TextToNumber(trace.coefficient)));
    } else if (trace.coefficient.empty()) {
      // A record without a name would be misread by the analyser.
      pass.lines.push_back(BlankMultiplierWarning(fromNode, toNode));
      pass.warnings.insert(GraphWarning::kBlankMultiplier);
      // Leaves before the loop test, so a blank multiplier leading back to its own node gets this
      // warning alone.
      return;
    } else {
      pass.lines.push_back(SymbolicRecord(pass.nameWidth, trace.coefficient, fromNode, toNode));
    }
  } else {
    pass.lines.push_back(NumericRecord(pass.nameWidth, fromNode, toNode, 1.0));
  }
  if (toNode == fromNode) {
    pass.lines.push_back(std::string(kLoopWarning));
    pass.warnings.insert(GraphWarning::kLoop);
  }
}

}  // namespace

// Scans column by column, downwards in each. A cell numbered during the scan is itself used as a
// start in the same scan only if it lies further on in this order.
void TraceBranches(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass) {
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      if (!IsNumbered(grid.At(row, column))) continue;
      for (Direction direction : kDirections) {
        // Read afresh: a trace may have numbered cells, never this one's fields.
        const GridCell& cell = grid.At(row, column);
        const char letter = FieldLetter(cell, direction);
        if (!IsElement(letter) || IsMark(direction, letter)) continue;
        const int cells = StepCells(letter);
        // TraceBranch takes its first step unchecked, so the target must be tested here. A J going
        // down from row 23 would end at row 25, outside the 24 rows.
        if (!InsideGrid(row + RowStep(direction) * cells, column + ColumnStep(direction) * cells)) {
          // No record can end outside the grid; the user is told what was left out.
          if (pass.writePass) {
            pass.lines.push_back(OffGridWarning(letter, NodeNumberOf(cell)));
            pass.warnings.insert(GraphWarning::kOffGrid);
          }
          continue;
        }
        TraceBranch(grid, nodes, pass, row, column, direction, letter,
                    StartCoefficient(letter, FieldParameter(cell, direction)));
      }
    }
  }
}

// The caller must make sure that the first step stays inside the grid. The trace begins at the far
// end of the first element, with that element already entered in its kinds and path.
void TraceBranch(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, int row, int column,
                 Direction direction, char letter, const std::string& coefficient) {
  const int cells = StepCells(letter);
  BranchTrace trace;
  trace.fromNode = NodeNumberOf(grid.At(row, column));
  trace.kinds = std::string(1, letter);
  trace.path.push_back({direction, cells});
  trace.coefficient = coefficient;
  trace.row = row + RowStep(direction) * cells;
  trace.column = column + ColumnStep(direction) * cells;

  switch (FollowPath(grid, nodes, pass, trace)) {
    case PathEnd::kNode:
      break;
    case PathEnd::kDeadEnd:
      pass.newNodeInPass = 1;
      // NumberNewNode takes the column before the row, the reverse of grid.At. No record is
      // written for this branch now, as its end had no number when it was reached.
      NumberNewNode(grid, nodes, trace.column, trace.row);
      return;
    case PathEnd::kEndless:
      if (pass.writePass) {
        pass.lines.push_back(EndlessPathWarning(trace.fromNode));
        pass.warnings.insert(GraphWarning::kEndlessPath);
      }
      return;
  }
  const int toNode = NodeNumberOf(grid.At(trace.row, trace.column));

  trace.coefficient = CleanCoefficient(trace.coefficient);
  // Measured after cleaning, so the padding blanks of a symbol do not count. A name longer than
  // the width sets it to its length plus 1: at width 8, a name of 10 characters gives 11. This
  // happens before the record is written, which uses the new width.
  if (!IsNumericCoefficient(trace.coefficient) &&
      static_cast<int>(trace.coefficient.size()) > pass.nameWidth) {
    pass.nameWidth = static_cast<int>(trace.coefficient.size()) + 1;
  }
  if (pass.writePass) WriteRecord(pass, trace, toNode);
}

}  // namespace pellan
