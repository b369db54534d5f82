#pragma once
// Undo and redo of the schematic: the grid with the node table and the document's name.
//
// The history keeps its own copy of the schematic as it last saw it. Record compares the
// schematic with that copy: when the grid differs, the difference becomes one step (the changed
// stretch of each changed cell, the node table, the name when it changed too). A step holds
// the other version of what it changed, so applying it swaps the two versions: the same step
// undoes and, applied again, redoes. Changes of the node table or the name alone make no step
// (a save that only marks node numbers as kept is nothing a user would undo); the node table
// comes back as it was when the grid changed, since the table often lags behind the grid.
//
// Memory: whole steps are dropped, oldest first, while the history holds more than its byte
// budget. The default budget keeps at least kGuaranteedSteps steps even when every one of
// them rewrites the whole grid.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

// A grid place; where the cursor stood.
struct GridPlace {
  int column = 1;
  int row = 1;
};

class UndoHistory {
 public:
  static constexpr std::size_t kGuaranteedSteps = 1000;
  // Room for kGuaranteedSteps steps that each rewrite every cell of the grid (about 51 KB
  // each).
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{64} << 20;

  explicit UndoHistory(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}

  // Takes in what changed since the last call (the first call only takes the schematic as it
  // is). cursor is where the cursor stands now: undoing the step returns it to where it stood
  // at the previous call. A grid change drops the steps that could have been redone. When
  // document.isModified is 0 the schematic as it is now is the saved one.
  void Record(const SchematicGrid& grid, const NodeTable& nodes, const DocumentState& document,
              GridPlace cursor);

  // Undoes (Redo: redoes) one step in grid, nodes and document (name, extension, isEmpty;
  // isModified is the caller's, see AtSavedState). Returns where the cursor goes, or nothing
  // when there was no step. Record must have seen every change before.
  std::optional<GridPlace> Undo(SchematicGrid& grid, NodeTable& nodes, DocumentState& document);
  std::optional<GridPlace> Redo(SchematicGrid& grid, NodeTable& nodes, DocumentState& document);

  // Whether the grid is the one last saved (or read), as far as undo and redo went.
  bool AtSavedState() const { return saved_ == position_; }

  std::size_t UndoSteps() const { return static_cast<std::size_t>(position_ - first_); }
  std::size_t RedoSteps() const { return steps_.size() - UndoSteps(); }
  // Memory the steps take (the copy of the schematic not counted).
  std::size_t Bytes() const { return bytes_; }

 private:
  struct CellChange {
    std::int8_t row, column;
    std::uint8_t first, length;  // the changed stretch of the cell's text
  };
  struct NameChange {
    std::string currentName, currentExtension;
    int isEmpty = 0;
  };
  struct Step {
    std::vector<CellChange> cells;
    std::string texts;  // the other version of every changed stretch, one after the other
    NodeTable nodes;
    std::optional<NameChange> name;
    GridPlace undoCursor, redoCursor;
    std::size_t bytes = 0;  // what it took when it was pushed
  };

  // Swaps the step's versions with the schematic's (and the copy's).
  void Apply(Step& step, SchematicGrid& grid, NodeTable& nodes, DocumentState& document);
  void Push(Step step);

  std::size_t budget_;
  std::deque<Step> steps_;
  std::size_t bytes_ = 0;
  // Positions count steps ever pushed: steps_[i] leads from position first_ + i to the next.
  long first_ = 0, position_ = 0;
  long saved_ = -1;  // the saved schematic's position; -1 when no position holds it
  bool started_ = false;
  // The schematic as Record last saw it (and Undo and Redo left it).
  SchematicGrid grid_;
  NodeTable nodes_;
  NameChange name_;
  GridPlace cursor_;
};

}  // namespace pellan
