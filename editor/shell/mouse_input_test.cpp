#include "editor/shell/mouse_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/runtime/mouse_key.h"
#include "editor/schematic/cell_fields.h"
#include "editor/shell/command_key.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// The screen pixel of a cell's grid point at a zoom, the window centred on (13, 12).
std::string Point(int zoom, int column, int row) {
  ShellRig scratch;
  scratch.editor.state.zoom = zoom;
  scratch.SetCursor(13, 12);
  return std::to_string(GridPointX(scratch.editor, column)) + "," +
         std::to_string(GridPointY(scratch.editor, row));
}

// Runs the main loop on the rig's script until the script is used up.
void RunKeys(ShellRig& rig) {
  try {
    RunMainLoop(rig.editor);
    ADD_FAILURE() << "the editor ended before the keys did";
  } catch (const SessionEnd&) {
  }
}

// Input, unit delay and output in row 2, columns 2 and 3: something a click could spoil.
void DrawSomething(ShellRig& rig) {
  SetField(rig.Cell(2, 2), Direction::kLeft, TestField('I'));
  SetField(rig.Cell(2, 2), Direction::kRight, TestField('D'));
  SetField(rig.Cell(2, 3), Direction::kRight, TestField('O'));
}

TEST(MouseTest, AClickPutsTheCursorOnTheCellClickedAtEveryZoom) {
  for (int zoom : {1, 2, 4, 8}) {
    ShellRig probe;
    probe.editor.state.zoom = zoom;
    probe.SetCursor(13, 12);
    const EditorState& view = probe.editor.state;
    for (const auto& [column, row] :
         {std::pair{view.firstColumn, view.firstRow}, {view.lastColumn, view.lastRow},
          {view.lastColumn, view.firstRow}, {(view.firstColumn + view.lastColumn) / 2, view.lastRow}}) {
      ShellRig rig("<click:" + Point(zoom, column, row) + ">");
      rig.editor.state.zoom = zoom;
      rig.SetCursor(13, 12);
      DrawSomething(rig);
      const SchematicGrid before = rig.editor.grid;
      RunKeys(rig);
      const std::string where = "zoom " + std::to_string(zoom) + ", cell " +
                                std::to_string(column) + "," + std::to_string(row);
      EXPECT_EQ(rig.editor.state.cursorColumn, column) << where;
      EXPECT_EQ(rig.editor.state.cursorRow, row) << where;
      EXPECT_EQ(rig.editor.state.firstColumn, view.firstColumn) << where;  // the window stays
      EXPECT_TRUE(rig.editor.grid == before) << where;
      EXPECT_EQ(rig.editor.document.isModified, 0) << where;
    }
  }
}

// A drag from one cell to another ends as F5, Return, the cursor keys and Return end: the same
// block, the same picture and status row.
TEST(MouseTest, ADragMarksABlockAsF5AndTwoCornersDo) {
  const std::string from = Point(2, 11, 10), past = Point(2, 15, 11), to = Point(2, 14, 13);
  ShellRig dragged("<press:" + from + "><drag:" + past + "><drag:" + to + "><release:" + to + ">");
  ShellRig typed("<Left><Left><Up><Up><F5><Enter><Right><Right><Right><Down><Down><Down><Enter>");
  for (ShellRig* rig : {&dragged, &typed}) {
    rig->SetCursor(13, 12);
    DrawSomething(*rig);
    RunKeys(*rig);
  }
  const BlockMarks& block = dragged.editor.block;
  EXPECT_EQ(block.blockDefined, 1);
  EXPECT_EQ(block.blockFirstColumn, 11);
  EXPECT_EQ(block.blockLastColumn, 14);
  EXPECT_EQ(block.blockFirstRow, 10);
  EXPECT_EQ(block.blockLastRow, 13);
  EXPECT_EQ(dragged.editor.state.markMode, 0);
  EXPECT_EQ(ModeTag(dragged.editor), "[BLOCK]");
  EXPECT_EQ(block.blockFirstColumn, typed.editor.block.blockFirstColumn);
  EXPECT_EQ(block.blockLastColumn, typed.editor.block.blockLastColumn);
  EXPECT_EQ(block.blockFirstRow, typed.editor.block.blockFirstRow);
  EXPECT_EQ(block.blockLastRow, typed.editor.block.blockLastRow);
  EXPECT_EQ(dragged.editor.state.cursorColumn, typed.editor.state.cursorColumn);
  EXPECT_EQ(dragged.editor.state.cursorRow, typed.editor.state.cursorRow);
  int differing = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      differing += dragged.screen.Pixel(x, y) != typed.screen.Pixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(dragged.MessageRow(), typed.MessageRow());
}

// Whichever way the drag goes, the block lies between the cell pressed and the cell let go,
// and so does the band while the drag goes on.
TEST(MouseTest, ADragUpAndLeftMarksFromThePressedCell) {
  const std::string from = Point(2, 14, 13), past = Point(2, 8, 8), to = Point(2, 10, 11);
  ShellRig rig("<press:" + from + "><drag:" + past + "><drag:" + to + "><release:" + to + ">");
  ShellRig during("<press:" + from + "><drag:" + past + "><drag:" + to + ">");
  for (ShellRig* r : {&rig, &during}) {
    r->SetCursor(13, 12);
    RunKeys(*r);
  }
  for (const BlockMarks* block : {&rig.editor.block, &during.editor.block}) {
    EXPECT_EQ(block->blockFirstColumn, 10);
    EXPECT_EQ(block->blockLastColumn, 14);
    EXPECT_EQ(block->blockFirstRow, 11);
    EXPECT_EQ(block->blockLastRow, 13);
  }
  EXPECT_EQ(rig.editor.block.blockDefined, 1);
  EXPECT_EQ(ModeTag(during.editor), " [MARK]");
}

TEST(MouseTest, APressAndReleaseInOneCellMarksNothing) {
  const std::string at = Point(2, 14, 13);
  ShellRig rig("<press:" + at + "><drag:" + at + "><release:" + at + ">");
  rig.SetCursor(13, 12);
  RunKeys(rig);
  EXPECT_EQ(rig.editor.block.blockDefined, 0);
  EXPECT_EQ(rig.editor.state.markMode, 0);
  EXPECT_EQ(rig.editor.state.cursorColumn, 14);
}

struct WheelCase {
  const char* keys;
  int zoom, firstColumn, firstRow;
};

// At zoom 2 the window on (13, 12) is columns 7..18, rows 8..15.
TEST(MouseTest, TheWheelScrollsAndWithCtrlZooms) {
  const WheelCase cases[] = {
      {"<wheel-down><wheel-down>", 2, 7, 10},
      {"<wheel-up>", 2, 7, 7},
      {"<shift-wheel-down>", 2, 8, 8},
      {"<shift-wheel-up><shift-wheel-up>", 2, 5, 8},
      {"<ctrl-wheel-up>", 4, 10, 10},   // as "+": centred on the cursor
      {"<ctrl-wheel-down>", 1, 1, 4},   // as "-"
  };
  for (const WheelCase& c : cases) {
    ShellRig rig(c.keys);
    rig.SetCursor(13, 12);
    RunKeys(rig);
    EXPECT_EQ(rig.editor.state.zoom, c.zoom) << c.keys;
    EXPECT_EQ(rig.editor.state.firstColumn, c.firstColumn) << c.keys;
    EXPECT_EQ(rig.editor.state.firstRow, c.firstRow) << c.keys;
  }
}

// Clicks, drags and the wheel in any order, anywhere on the screen: the schematic stays as it
// was, and so does its saved state.
TEST(MouseTest, TheMouseNeverChangesTheSchematic) {
  std::mt19937 random(11);
  std::string keys;
  const char* const kinds[] = {"press", "drag", "drag", "drag", "release"};
  for (int i = 0; i < 1500; ++i) {
    const unsigned pick = random() % 10;
    if (pick < 8) {
      keys += std::string("<") + (random() % 4 == 0 ? "ctrl-" : "") + kinds[random() % 5] + ":" +
              std::to_string(random() % 640) + "," + std::to_string(random() % 200) + ">";
    } else {
      keys += random() % 2 == 0 ? "<wheel-up>" : (random() % 2 == 0 ? "<ctrl-wheel-down>" : "<shift-wheel-down>");
    }
  }
  ShellRig rig(keys);
  rig.SetCursor(13, 12);
  DrawSomething(rig);
  const SchematicGrid before = rig.editor.grid;
  RunKeys(rig);
  EXPECT_TRUE(rig.editor.grid == before);
  EXPECT_EQ(rig.editor.document.isModified, 0);
  const EditorState& state = rig.editor.state;
  EXPECT_LE(state.firstColumn, state.cursorColumn);
  EXPECT_LE(state.cursorColumn, state.lastColumn);
  EXPECT_LE(state.firstRow, state.cursorRow);
  EXPECT_LE(state.cursorRow, state.lastRow);
}

// A click while a menu or a question waits answers nothing: here the erase menu still takes
// "1" and its question "y" after clicks.
TEST(MouseTest, QuestionsAndMenusTakeNoClicks) {
  const std::string at = "<click:" + Point(2, 10, 10) + ">";
  ShellRig rig("<Alt-E>" + at + "1" + at + "y");
  rig.SetCursor(13, 12);
  DrawSomething(rig);
  RunKeys(rig);
  EXPECT_EQ(rig.Cell(2, 2), EmptyCell());
  EXPECT_EQ(rig.Cell(2, 3), EmptyCell());
  EXPECT_EQ(rig.editor.state.cursorColumn, 13);  // the clicks went nowhere
}

}  // namespace
}  // namespace pellan
