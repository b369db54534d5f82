/*
 * Turns successive snapshots of the schematic into reversible steps. Record compares the grid with
 * the private copy, packs the old text of the differing stretches into a step and hands it to
 * Push, which drops redoable steps and enforces the byte budget. Undo and Redo pick a step by
 * position and let Apply exchange its contents with the schematic. The private copy must match the
 * schematic after each of these calls, or the next Record would see false differences.
 */
#include "editor/schematic/undo_history.h"

#include <algorithm>
#include <utility>

namespace pellan {

void UndoHistory::Record(const SchematicGrid& grid, const NodeTable& nodes,
                         const DocumentState& document, GridPlace cursor) {
  const NameChange name{document.currentName, document.currentExtension, document.isEmpty};
  if (started_) {
    Step step;
    for (int row = 0; row <= kGridRows; ++row) {
      for (int column = 0; column <= kGridColumns; ++column) {
        const GridCell& now = grid.At(row, column);
        GridCell& was = grid_.At(row, column);
        if (now == was) continue;
        // Trims what is equal at both ends. With "abcdef" turned into "abXYef", first is 2, the
        // backward search also passes 2 characters, end is 4 and the length is 2.
        const auto first = std::mismatch(now.begin(), now.end(), was.begin()).first - now.begin();
        const auto end = now.rend() - std::mismatch(now.rbegin(), now.rend(), was.rbegin()).first;
        step.cells.push_back({static_cast<std::int8_t>(row), static_cast<std::int8_t>(column),
                              static_cast<std::uint8_t>(first),
                              static_cast<std::uint8_t>(end - first)});
        // Must come before the copy is updated, since it saves the old text.
        step.texts.append(was, first, end - first);
        was = now;
      }
    }
    if (!step.cells.empty()) {
      // Still the table of the previous call; the members are refreshed only after the step is
      // built.
      step.nodes = nodes_;
      if (name.currentName != name_.currentName ||
          name.currentExtension != name_.currentExtension || name.isEmpty != name_.isEmpty) {
        step.name = name_;
      }
      step.undoCursor = cursor_;
      step.redoCursor = cursor;
      Push(std::move(step));
    }
  } else {
    grid_ = grid;
    started_ = true;
  }
  nodes_ = nodes;
  name_ = name;
  cursor_ = cursor;
  // Runs after Push has advanced position_, so a step made in this same call belongs to the saved
  // state.
  if (document.isModified == 0) saved_ = position_;
}

void UndoHistory::Push(Step step) {
  while (RedoSteps() > 0) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  if (saved_ > position_) saved_ = -1;  // the saved schematic was among them
  step.cells.shrink_to_fit();
  step.texts.shrink_to_fit();
  // Measured after shrinking and stored, so dropping the step later subtracts the same amount that
  // was added, even if Apply has since swapped in a name of another length.
  step.bytes = sizeof(Step) + step.cells.capacity() * sizeof(CellChange) + step.texts.capacity();
  if (step.name) step.bytes += step.name->currentName.size() + step.name->currentExtension.size();
  bytes_ += step.bytes;
  steps_.push_back(std::move(step));
  ++position_;
  // A step larger than the whole budget is dropped too, leaving nothing to undo. first_ advances
  // with each drop, so the positions of the remaining steps stay valid.
  while (bytes_ > budget_ && !steps_.empty()) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    ++first_;
  }
}

void UndoHistory::Apply(Step& step, SchematicGrid& grid, NodeTable& nodes,
                        DocumentState& document) {
  // Walks the packed text in the order Record appended it; each change takes its own length.
  auto text = step.texts.begin();
  for (const CellChange& change : step.cells) {
    GridCell& cell = grid.At(change.row, change.column);
    std::swap_ranges(text, text + change.length, cell.begin() + change.first);
    text += change.length;
    grid_.At(change.row, change.column) = cell;
  }
  std::swap(nodes, step.nodes);
  nodes_ = nodes;
  if (step.name) {
    std::swap(document.currentName, step.name->currentName);
    std::swap(document.currentExtension, step.name->currentExtension);
    std::swap(document.isEmpty, step.name->isEmpty);
    name_ = {document.currentName, document.currentExtension, document.isEmpty};
  }
}

std::optional<GridPlace> UndoHistory::Undo(SchematicGrid& grid, NodeTable& nodes,
                                           DocumentState& document) {
  if (UndoSteps() == 0) return std::nullopt;
  Step& step = steps_[UndoSteps() - 1];
  Apply(step, grid, nodes, document);
  --position_;
  cursor_ = step.undoCursor;
  return step.undoCursor;
}

std::optional<GridPlace> UndoHistory::Redo(SchematicGrid& grid, NodeTable& nodes,
                                           DocumentState& document) {
  if (RedoSteps() == 0) return std::nullopt;
  // UndoSteps() counts the steps behind the current position, so as an index it names the next one
  // to redo. It must be read before position_ moves.
  Step& step = steps_[UndoSteps()];
  Apply(step, grid, nodes, document);
  ++position_;
  cursor_ = step.redoCursor;
  return step.redoCursor;
}

}  // namespace pellan
