/*
 * Scans the whole grid for input and output marks and for a node numbered 0, and appends records
 * and warning lines to the current pass. Each warning line is paired with its kind in the pass's
 * warning set, from which the user's message is built. The cells must be numbered beforehand,
 * because the records take the node number from the cell.
 */
#include "editor/netlist/input_output_records.h"

#include <functional>
#include <string_view>

#include "editor/netlist/netlist_records.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

void WriteMarked(const SchematicGrid& grid, NetlistPass& pass, Direction field, char mark,
                 const std::function<std::string(int, int)>& record, std::string_view none,
                 std::string_view several, GraphWarning noneKind, GraphWarning severalKind) {
  // The scan goes down each column in turn, which fixes the record order: an output at (2,1) comes
  // before one at (1,2).
  int count = 0;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (FieldLetter(cell, field) != mark) continue;
      ++count;
      pass.lines.push_back(record(pass.nameWidth, NodeNumberOf(cell)));
    }
  }
  if (count == 0) {
    pass.lines.emplace_back(none);
    pass.warnings.insert(noneKind);
  }
  if (count > 1) {
    pass.lines.emplace_back(several);
    pass.warnings.insert(severalKind);
  }
}

}  // namespace

void WriteNodeZeroWarning(const SchematicGrid& grid, NetlistPass& pass) {
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (IsNumbered(cell) && NodeNumberOf(cell) == 0) {
        pass.lines.emplace_back(kNodeZeroWarning);
        pass.warnings.insert(GraphWarning::kNodeZero);
        // One warning is enough, however many cells carry 0.
        return;
      }
    }
  }
}

void WriteInputOutputRecords(const SchematicGrid& grid, NetlistPass& pass) {
  WriteMarked(grid, pass, Direction::kLeft, 'I', InputRecord, kNoInputWarning,
              kMultipleInputsWarning, GraphWarning::kNoInput, GraphWarning::kMultipleInputs);
  WriteMarked(grid, pass, Direction::kRight, 'O', OutputRecord, kNoOutputWarning,
              kMultipleOutputsWarning, GraphWarning::kNoOutput, GraphWarning::kMultipleOutputs);
}

}  // namespace pellan
