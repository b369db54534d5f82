/*
 * Drives the edge edits through a ShellRig and checks the fields, the cursor, the document flags
 * and the kind of redraw. Where an edit asks for a direction or a coefficient, the script given to
 * the rig supplies the keys in order. Several cases place the cursor at a limit of the grid or of
 * the window, because the two are tested separately by the code.
 */
#include "editor/shell/edge_editing.h"

#include <gtest/gtest.h>

#include "editor/runtime/keys.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// Takes row before column, whereas SetCursor takes column before row: SetCursor(5, 3) goes with
// FieldOf(rig, 3, 5, ...).
std::string FieldOf(ShellRig& rig, int row, int column, Direction d) {
  return Field(rig.Cell(row, column), d);
}

const std::string kBlank(kFieldWidth, ' ');

TEST(DrawLineKeyTest, ALineTheOtherWayClearsTheOppositeFieldAndRedrawsFully) {
  ShellRig rig;
  rig.SetCursor(5, 3);
  DrawLineKey(rig.editor, Direction::kRight);
  EXPECT_EQ(FieldOf(rig, 3, 5, Direction::kRight), TestField('A'));
  EXPECT_EQ(rig.editor.state.neighbourCleared, 0);
  EXPECT_EQ(rig.editor.state.cursorColumn, 6);
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
  // The cursor now stands in column 6, so this line runs back over the link just drawn from column
  // 5 and must clear that cell's right field.
  DrawLineKey(rig.editor, Direction::kLeft);
  EXPECT_EQ(FieldOf(rig, 3, 6, Direction::kLeft), TestField('A'));
  EXPECT_EQ(FieldOf(rig, 3, 5, Direction::kRight), kBlank);
  EXPECT_EQ(rig.editor.state.neighbourCleared, 1);
  EXPECT_EQ(rig.editor.state.overlaysOnScreen, 0);  // the full redraw
  EXPECT_EQ(rig.editor.state.cursorColumn, 5);
}

// Where the rival line starts, always in row 3, and which way it is drawn.
struct BypassCase {
  int column;
  Direction direction;
};

class BypassRivalTest : public testing::TestWithParam<BypassCase> {};

TEST_P(BypassRivalTest, ALineOverABypassClearsIt) {
  ShellRig rig;
  // The field constants count from 1 and string positions from 0, hence the subtraction. Writing
  // the cell directly places the bypass without moving the cursor.
  rig.Cell(3, 3).replace(kFieldR - 1, kFieldWidth, TestField('J'));  // spans columns 3 to 5
  rig.SetCursor(GetParam().column, 3);
  DrawLineKey(rig.editor, GetParam().direction);
  EXPECT_EQ(FieldOf(rig, 3, 3, Direction::kRight), kBlank);
  EXPECT_EQ(rig.editor.state.neighbourCleared, 1);
}

// The bypass covers the links 3-4 and 4-5. The first case overlaps the 3-4 link, the other two
// overlap 4-5 from either end.
INSTANTIATE_TEST_SUITE_P(ThreeRivals, BypassRivalTest,
                         testing::Values(BypassCase{4, Direction::kLeft},
                                         BypassCase{5, Direction::kLeft},
                                         BypassCase{4, Direction::kRight}));

TEST(DrawLineKeyTest, NothingTowardTheGridEdgeAndTheWindowNeverScrolls) {
  ShellRig rig;
  // The cursor starts in cell (1, 1), so both directions leave the grid and the calls return
  // before changing anything.
  DrawLineKey(rig.editor, Direction::kUp);
  DrawLineKey(rig.editor, Direction::kLeft);
  EXPECT_EQ(rig.Cell(1, 1), EmptyCell());
  EXPECT_EQ(rig.editor.document.isModified, 0);
  // The window at zoom 2 is columns 1..12 and rows 1..8; the cursor stands in its corner.
  rig.editor.state.cursorColumn = 12;
  rig.editor.state.cursorRow = 8;
  SaveCursorBackground(rig.editor);
  // Column 13 exists in the grid but not in the window: the line is placed while the cursor stays.
  // The same holds for row 9 below.
  DrawLineKey(rig.editor, Direction::kRight);
  DrawLineKey(rig.editor, Direction::kDown);
  EXPECT_EQ(FieldOf(rig, 8, 12, Direction::kRight), TestField('A'));
  EXPECT_EQ(FieldOf(rig, 8, 12, Direction::kDown), TestField('A'));
  EXPECT_EQ(rig.editor.state.cursorColumn, 12);
  EXPECT_EQ(rig.editor.state.cursorRow, 8);
}

TEST(MarkTest, InputAndOutputMarksLeaveIsEmptyAlone) {
  ShellRig rig;
  rig.SetCursor(2, 2);
  PlaceInputMark(rig.editor);
  PlaceOutputMark(rig.editor);
  EXPECT_EQ(FieldOf(rig, 2, 2, Direction::kLeft), TestField('I'));
  EXPECT_EQ(FieldOf(rig, 2, 2, Direction::kRight), TestField('O'));
  EXPECT_EQ(rig.editor.document.isModified, 1);
  // Unlike DrawLineKey and PlaceComponent, the two marks do not touch isEmpty.
  EXPECT_EQ(rig.editor.document.isEmpty, 1);
}

// PlaceComponent as dispatched: keyCode names the component, the script answers.
void Place(ShellRig& rig, int component) {
  rig.editor.state.keyCode = component;
  // Stands in for GetCommandKey, which clears the flag before each command, so a result from an
  // earlier call cannot carry over.
  rig.editor.state.neighbourCleared = 0;
  PlaceComponent(rig.editor);
}

TEST(PlaceComponentTest, DelayMultiplierAndBypassTowardTheAnswer) {
  // Three answers in one script: Down for the delay, then P with the coefficient k1 and Enter,
  // then M for the bypass. The cursor goes from row 3 to 4 to 5, then from column 4 to 6.
  ShellRig rig("<Down>Pk1<Enter>M");
  rig.SetCursor(4, 3);
  Place(rig, scan::kAltD);
  EXPECT_EQ(FieldOf(rig, 3, 4, Direction::kDown), TestField('D'));
  EXPECT_EQ(rig.editor.state.cursorRow, 4);
  Place(rig, scan::kAltM);  // "P" answers like Down
  EXPECT_EQ(FieldOf(rig, 4, 4, Direction::kDown), TestField('M', "k1"));
  EXPECT_EQ(rig.editor.state.cursorRow, 5);
  Place(rig, scan::kAltJ);  // "M" answers like Right
  EXPECT_EQ(FieldOf(rig, 5, 4, Direction::kRight), TestField('J'));
  EXPECT_EQ(rig.editor.state.cursorColumn, 6);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
}

TEST(PlaceComponentTest, APlacedBypassTakesTheCursorToItsFarEndWithinTheWindow) {
  ShellRig rig("<Right><Right>");
  // The window at zoom 2 is columns 1..12 and rows 1..8.
  rig.editor.state.cursorColumn = 3;
  rig.editor.state.cursorRow = 2;
  // PlaceComponent puts the saved box back after the prompt, so it has to be saved again whenever
  // the cursor is moved by hand.
  SaveCursorBackground(rig.editor);
  Place(rig, scan::kAltJ);
  EXPECT_EQ(FieldOf(rig, 2, 3, Direction::kRight), TestField('J'));
  EXPECT_EQ(rig.editor.state.cursorColumn, 5);
  // From column 11 the first step reaches 12, the window's last column, and the second is refused.
  rig.editor.state.cursorColumn = 11;
  SaveCursorBackground(rig.editor);
  Place(rig, scan::kAltJ);
  EXPECT_EQ(FieldOf(rig, 2, 11, Direction::kRight), TestField('J'));
  EXPECT_EQ(rig.editor.state.cursorColumn, 12);  // column 13 lies outside the window
}

TEST(PlaceComponentTest, BypassUpFromRowTwoPlacesNothingButMovesTheCursor) {
  ShellRig rig("<Up>");
  rig.SetCursor(3, 2);
  // One cell up is row 1, which exists, but the bypass would end in row 0.
  Place(rig, scan::kAltJ);
  EXPECT_EQ(rig.Cell(2, 3), EmptyCell());
  EXPECT_EQ(rig.editor.state.cursorRow, 1);
}

TEST(PlaceComponentTest, EscOnTheCoefficientPlacesNothingYetMovesAndCountsAsAChange) {
  // The 2 is typed into the coefficient and then discarded by Esc.
  ShellRig rig("<Right>2<Esc>");
  rig.SetCursor(3, 2);
  Place(rig, scan::kAltM);
  EXPECT_EQ(rig.Cell(2, 3), EmptyCell());
  EXPECT_EQ(rig.editor.state.cursorColumn, 4);
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
}

TEST(PlaceComponentTest, AnyOtherAnswerPlacesAndMovesNothing) {
  // The letter x names no direction, so both the placing and the step are skipped, though the
  // document still counts as modified.
  ShellRig rig("x");
  rig.SetCursor(3, 2);
  Place(rig, scan::kAltD);
  EXPECT_EQ(rig.Cell(2, 3), EmptyCell());
  EXPECT_EQ(rig.editor.state.cursorColumn, 3);
  EXPECT_EQ(rig.editor.document.isModified, 1);
}

TEST(PlaceComponentTest, TheBlinkingArrowsLeaveNoTraceOnRowTwentyFour) {
  // With an empty script the wait for an answer ends in SessionEnd instead of a key.
  ShellRig rig;  // no answer comes
  rig.editor.state.keyCode = scan::kAltD;
  EXPECT_THROW(PlaceComponent(rig.editor), SessionEnd);
  // The session ends after a whole blink cycle, whose second half blanks the arrows again.
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 15), std::string(15, ' '));
}

TEST(DeleteEdgeTest, PAnswersLikeDownAndTheWindowIsRedrawn) {
  ShellRig rig("P");
  rig.SetCursor(3, 2);
  rig.Cell(2, 3).replace(kFieldD - 1, kFieldWidth, TestField('D'));
  // A second field in the same cell shows that only the chosen direction is blanked.
  rig.Cell(2, 3).replace(kFieldL - 1, kFieldWidth, TestField('A'));
  DeleteEdge(rig.editor);
  EXPECT_EQ(FieldOf(rig, 2, 3, Direction::kDown), kBlank);
  EXPECT_EQ(FieldOf(rig, 2, 3, Direction::kLeft), TestField('A'));
  EXPECT_EQ(rig.editor.document.isModified, 1);
  // Deleting repaints the whole window, which leaves this flag at 0 as in the full redraw of the
  // line test.
  EXPECT_EQ(rig.editor.state.overlaysOnScreen, 0);
}

}  // namespace
}  // namespace pellan
