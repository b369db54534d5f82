/*
 * Tests UndoHistory against full copies of the schematic. The tests edit a Schematic, call Record
 * after the edits, then move with Undo and Redo and compare the result with a copy or an expected
 * cell. Two generators supply the edits: one makes small random changes, the other rewrites the
 * grid to produce steps of the largest size for the budget tests.
 */
#include "editor/schematic/undo_history.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pellan {
namespace {

// The schematic as the history sees it, with the editor's cursor.
struct Schematic {
  SchematicGrid grid;
  NodeTable nodes;
  DocumentState document;
  GridPlace cursor;

  void Record(UndoHistory& history) const { history.Record(grid, nodes, document, cursor); }
  // Leaves out the cursor, which Undo and Redo return separately, and isModified, which they do
  // not touch.
  bool operator==(const Schematic& other) const {
    return grid == other.grid && nodes.inUse == other.nodes.inUse &&
           nodes.role == other.nodes.role && document.currentName == other.document.currentName &&
           document.currentExtension == other.document.currentExtension &&
           document.isEmpty == other.document.isEmpty;
  }
};

// One random edit that changes at least one cell: a few cells get a stretch of new characters,
// a few node-table entries change, now and then the name.
void RandomEdit(std::mt19937& random, Schematic& s) {
  const int cells = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < cells; ++i) {
    GridCell& cell = s.grid.At(1 + random() % kGridRows, 1 + random() % kGridColumns);
    const int first = static_cast<int>(random() % kCellLength);
    // first plus length is at most kCellLength, so the stretch stays inside the cell: starting at
    // the last character, the length can only be 1.
    const int length = 1 + static_cast<int>(random() % (kCellLength - first));
    for (int at = first; at < first + length; ++at)
      cell[at] = static_cast<char>('0' + random() % 43);
    cell[first] = cell[first] == 'X' ? 'Y' : 'X';  // surely a change
  }
  for (int i = static_cast<int>(random() % 3); i > 0; --i) {
    const int n = static_cast<int>(random() % (kMaxNodeNumber + 1));
    s.nodes.inUse[n] = static_cast<std::int16_t>(random() % 2);
    s.nodes.role[n] = static_cast<std::int16_t>(random() % 5);
  }
  if (random() % 8 == 0) {
    s.document.currentName = "F" + std::to_string(random() % 100);
    s.document.currentExtension = random() % 2 ? ".PSC" : ".ALT";
    s.document.isEmpty = static_cast<int>(random() % 2);
  }
  s.cursor = {1 + static_cast<int>(random() % kGridColumns),
              1 + static_cast<int>(random() % kGridRows)};
}

// moments[k] is the schematic after k recorded edits, with moments[0] the starting point. Undoing
// from k + 1 must therefore give moments[k], cursor included, and redoing from k - 1 must give it
// again. The seeds are fixed, so a failure can be repeated from the seed in its message.
TEST(UndoHistoryTest, EveryStepUndoneAndRedoneGivesTheSchematicOfThatMoment) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    UndoHistory history;
    Schematic s;
    s.Record(history);
    std::vector<Schematic> moments = {s};
    for (int i = 0; i < 60; ++i) {
      RandomEdit(random, s);
      s.Record(history);
      moments.push_back(s);
    }
    ASSERT_EQ(history.UndoSteps(), 60u);
    for (int k = 59; k >= 0; --k) {
      const auto cursor = history.Undo(s.grid, s.nodes, s.document);
      ASSERT_TRUE(cursor.has_value());
      EXPECT_EQ(cursor->column, moments[k].cursor.column) << "seed " << seed << ", step " << k;
      EXPECT_EQ(cursor->row, moments[k].cursor.row);
      s.cursor = *cursor;
      ASSERT_TRUE(s == moments[k]) << "seed " << seed << ", undone to " << k;
    }
    // With no step left the call returns nothing and leaves the schematic as it is.
    EXPECT_FALSE(history.Undo(s.grid, s.nodes, s.document).has_value());
    for (int k = 1; k <= 60; ++k) {
      const auto cursor = history.Redo(s.grid, s.nodes, s.document);
      ASSERT_TRUE(cursor.has_value());
      EXPECT_EQ(cursor->column, moments[k].cursor.column) << "seed " << seed << ", step " << k;
      ASSERT_TRUE(s == moments[k]) << "seed " << seed << ", redone to " << k;
    }
    EXPECT_FALSE(history.Redo(s.grid, s.nodes, s.document).has_value());
  }
}

// The first Record only sets the baseline. Cursor, node and name changes are then absorbed into
// the history's copy without a step, and recording the same grid twice adds nothing after the
// first time.
TEST(UndoHistoryTest, OnlyAChangedGridMakesAStep) {
  UndoHistory history;
  Schematic s;
  s.Record(history);
  s.cursor = {5, 5};
  s.Record(history);  // the cursor moved
  s.nodes.role[3] = kRoleKept;
  s.document.currentName = "B";
  s.Record(history);  // a save marked a number as kept and named the file
  EXPECT_EQ(history.UndoSteps(), 0u);
  s.grid.At(2, 2)[0] = '1';
  s.Record(history);
  s.Record(history);
  EXPECT_EQ(history.UndoSteps(), 1u);
}

// Three steps are recorded and two undone, leaving '1' in the cell. The new edit replaces the two
// redoable steps, so two steps remain, and undoing both must lead back to the empty grid.
TEST(UndoHistoryTest, ANewChangeAfterUndoingDropsWhatCouldBeRedone) {
  UndoHistory history;
  Schematic s;
  s.Record(history);
  for (char c : {'1', '2', '3'}) {
    s.grid.At(1, 1)[0] = c;
    s.Record(history);
  }
  history.Undo(s.grid, s.nodes, s.document);
  history.Undo(s.grid, s.nodes, s.document);
  EXPECT_EQ(s.grid.At(1, 1)[0], '1');
  s.grid.At(4, 4)[0] = '9';
  s.Record(history);
  EXPECT_EQ(history.RedoSteps(), 0u);
  EXPECT_FALSE(history.Redo(s.grid, s.nodes, s.document).has_value());
  history.Undo(s.grid, s.nodes, s.document);
  history.Undo(s.grid, s.nodes, s.document);
  EXPECT_EQ(s.grid, SchematicGrid());
}

// Follows the saved position through the history: it starts at 0, moves to 1 with the save, and is
// left and reached again as undo and redo change the current position.
TEST(UndoHistoryTest, TheSavedStateIsKnownWhereverUndoAndRedoLead) {
  UndoHistory history;
  Schematic s;
  s.Record(history);  // a new schematic counts as saved
  EXPECT_TRUE(history.AtSavedState());
  s.grid.At(1, 1)[0] = '1';
  s.document.isModified = 1;
  s.Record(history);
  EXPECT_FALSE(history.AtSavedState());
  s.document.isModified = 0;  // saved
  // The grid is unchanged, so this makes no step; it only moves the saved mark to position 1.
  s.Record(history);
  EXPECT_TRUE(history.AtSavedState());
  s.grid.At(1, 1)[0] = '2';
  s.document.isModified = 1;
  s.Record(history);
  EXPECT_FALSE(history.AtSavedState());
  history.Undo(s.grid, s.nodes, s.document);
  EXPECT_TRUE(history.AtSavedState());
  history.Undo(s.grid, s.nodes, s.document);
  EXPECT_FALSE(history.AtSavedState());  // the file holds the saved change, not the empty grid
  history.Redo(s.grid, s.nodes, s.document);
  EXPECT_TRUE(history.AtSavedState());
  // A different change from the empty grid: the saved state can no longer be reached.
  history.Undo(s.grid, s.nodes, s.document);
  s.grid.At(3, 3)[0] = '3';
  // Recorded at position 0 while the saved mark is 1, so Push discards the step leading to the
  // saved state and clears the mark. Without that, the new step would also end at position 1 and
  // pass for the saved one.
  s.Record(history);
  history.Undo(s.grid, s.nodes, s.document);
  EXPECT_FALSE(history.AtSavedState());
  history.Redo(s.grid, s.nodes, s.document);
  EXPECT_FALSE(history.AtSavedState());
}

// Each step rewrites every cell of the grid: the largest step there is.
void RewriteWholeGrid(Schematic& s, int step) {
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      GridCell& cell = s.grid.At(row, column);
      // Step 1 gives 'D' at row 1, column 1 and step 2 gives 'E'. Consecutive steps differ in each
      // character, so the recorded stretch is the full cell.
      for (char& c : cell) c = static_cast<char>('A' + (step + row + column) % 26);
    }
  }
  for (int n = 0; n <= kMaxNodeNumber; ++n) s.nodes.inUse[n] = static_cast<std::int16_t>(step % 2);
}

TEST(UndoHistoryTest, TheDefaultBudgetKeepsTheGuaranteedStepsOfTheLargestKind) {
  UndoHistory history;
  Schematic s;
  s.Record(history);
  const Schematic start = s;
  const int steps = static_cast<int>(UndoHistory::kGuaranteedSteps);
  for (int step = 1; step <= steps; ++step) {
    RewriteWholeGrid(s, step);
    s.Record(history);
  }
  EXPECT_EQ(history.UndoSteps(), UndoHistory::kGuaranteedSteps);
  EXPECT_LE(history.Bytes(), UndoHistory::kDefaultBudgetBytes);
  // Undo returns an empty optional once the steps run out, which ends the loop. Arriving at the
  // start shows that none of the guaranteed steps was dropped.
  while (history.Undo(s.grid, s.nodes, s.document)) {
  }
  EXPECT_TRUE(s == start);
}

TEST(UndoHistoryTest, TheOldestStepsGoWhenTheBudgetIsSpent) {
  Schematic s;
  UndoHistory probe;  // the size of one such step
  s.Record(probe);
  RewriteWholeGrid(s, 1);
  s.Record(probe);
  const std::size_t stepBytes = probe.Bytes();

  UndoHistory history(10 * stepBytes);
  // Back to a blank schematic: otherwise the baseline would already equal the first rewrite, which
  // would then make no step.
  s = Schematic();
  s.Record(history);
  std::vector<Schematic> moments = {s};
  for (int step = 1; step <= 25; ++step) {
    RewriteWholeGrid(s, step);
    s.Record(history);
    moments.push_back(s);
    ASSERT_LE(history.Bytes(), 10 * stepBytes);
  }
  EXPECT_EQ(history.UndoSteps(), 10u);
  while (history.Undo(s.grid, s.nodes, s.document)) {
  }
  // Of 25 steps the budget holds the last 10, so the first 15 are gone and undoing stops at the
  // schematic after step 15.
  EXPECT_TRUE(s == moments[15]);
}

}  // namespace
}  // namespace pellan
