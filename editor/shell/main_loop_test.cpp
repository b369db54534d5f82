#include "editor/shell/main_loop.h"

#include <gtest/gtest.h>

#include <random>

#include "editor/runtime/keys.h"
#include "editor/runtime/runtime_error.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/shell/command_key.h"
#include "editor/shell/shell_test_support.h"
#include "editor/shell/text_store.h"

namespace pellan {
namespace {

// The title comes first: the first Esc answers its question about a missing LOGO.PSC (or cuts
// its animation short), the second cuts the animation (or is ignored by the editor).
std::string AfterTitle(const std::string& keys) { return "<Esc><Esc>" + keys; }

// Runs the editor on a key script; true when Ctrl-Q ended it (false: the script ran out).
bool RunEditor(ShellRig& rig) {
  // This call stands outside the try block, so a script that runs out during the title fails the
  // test instead of counting as an unfinished loop.
  StartEditor(rig.editor, "");
  try {
    RunMainLoop(rig.editor);
    return true;
  } catch (const SessionEnd&) {
    return false;
  }
}

// The file line names column 3 and row 2, while rig.Cell takes the row first, hence Cell(2, 3).
// The zoom starts at 4 so that the expected 2 can only come from the reading.
TEST(StartEditorTest, ANamedFileIsReadInsteadOfTheTitle) {
  ScratchFolder folder;
  const std::string file =
      folder.Write("F.PSC",
                   "\r\n* Drawing  ( 0, 0)\r\n*  3  2 [0004L:I               R:                U:"
                   "                D:                ]\r\n");
  ShellRig rig("x");
  rig.editor.state.zoom = 4;
  StartEditor(rig.editor, file);
  EXPECT_EQ(rig.editor.document.currentName, folder.Path("F"));
  EXPECT_EQ(rig.Cell(2, 3).substr(0, 6), "0004L:");
  EXPECT_EQ(rig.editor.state.zoom, 2);
  EXPECT_EQ(rig.editor.document.isModified, 0);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
  EXPECT_EQ(rig.editor.state.keyText, std::string(1, '\0'));
  EXPECT_TRUE(rig.runtime.KeyAvailable());  // no title ran to take the key
}

// A schematic read from a file and erased (Alt-E, 1, Y) is changed: the status row says
// [EDIT] and Ctrl-Q asks before what the file holds is given up.
TEST(MainLoopTest, ErasingAReadSchematicIsAChange) {
  ScratchFolder folder;
  const std::string file =
      folder.Write("F.PSC",
                   "\r\n* Drawing  ( 0, 0)\r\n*  3  2 [0004L:I               R:                U:"
                   "                D:                ]\r\n");
  ShellRig rig("<Alt-E>1Y<Ctrl-Q>");
  StartEditor(rig.editor, file);
  try {
    RunMainLoop(rig.editor);
    ADD_FAILURE() << "Ctrl-Q ended the editor without asking";
  } catch (const SessionEnd&) {
  }
  EXPECT_EQ(ScreenText(rig.screen, 24, 20, 43), Mik("Схемата не е записана във файл. Край (Y/N) "));
  EXPECT_EQ(ModeTag(rig.editor), " [EDIT]");
}

// With isModified at 0 no question is put, so the key after Ctrl-Q stays in the queue.
TEST(MainLoopTest, CtrlQOnAnUnchangedSchematicEndsAtOnce) {
  ShellRig rig(AfterTitle("<Ctrl-Q>x"));
  EXPECT_TRUE(RunEditor(rig));
  EXPECT_TRUE(rig.runtime.KeyAvailable());  // "x" was never read
}

// A key script to run after the title, and whether Ctrl-Q is expected to end the loop.
struct QuitCase {
  const char* script;
  bool ends;
};

class QuitQuestionTest : public testing::TestWithParam<QuitCase> {};

// isModified is still 1 in both outcomes: neither leaving nor staying clears the flag.
TEST_P(QuitQuestionTest, AModifiedSchematicAsksFirst) {
  ShellRig rig(AfterTitle(GetParam().script));
  EXPECT_EQ(RunEditor(rig), GetParam().ends);
  EXPECT_EQ(rig.editor.document.isModified, 1);
}

// Alt-I places an input mark and so makes the schematic modified. In the refused cases the answer
// overwrites keyText, the loop asks for another key, and the exhausted script makes RunEditor
// return false.
INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         testing::Values(QuitCase{"<Alt-I><Ctrl-Q>y", true},
                                         QuitCase{"<Alt-I><Ctrl-Q>Y", true},
                                         QuitCase{"<Alt-I><Ctrl-Q><Ctrl-Q>", true},
                                         QuitCase{"<Alt-I><Ctrl-Q>n", false},
                                         QuitCase{"<Alt-I><Ctrl-Q><Esc>", false}));

// The question has 43 characters and fills columns 20 to 62, which leaves 19 columns before it and
// 18 after it on an 80-column row.
TEST(MainLoopTest, TheQuitQuestionStandsOnRowTwentyFour) {
  ShellRig rig(AfterTitle("<Alt-I><Ctrl-Q>"));
  EXPECT_FALSE(RunEditor(rig));  // the script ends while the question waits
  EXPECT_EQ(ScreenText(rig.screen, 24, 20, 43), Mik("Схемата не е записана във файл. Край (Y/N) "));
}

// After "n" the cursor moves to column 2 and Alt-O still works. The input mark is kept in the left
// field of its cell, the output mark in the right field.
TEST(MainLoopTest, AnswerNKeepsEditingWithTheSchematicIntact) {
  ShellRig rig(AfterTitle("<Alt-I><Ctrl-Q>n<Right><Alt-O>"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(FieldLetter(rig.Cell(1, 1), Direction::kLeft), 'I');
  EXPECT_EQ(FieldLetter(rig.Cell(1, 2), Direction::kRight), 'O');
}

// The four strokes close a square through (3,2), (2,2), (2,1) and (3,1), given as row and column.
// Each line is recorded in the cell it starts from, under the direction drawn, and the cursor ends
// where it began.
TEST(MainLoopTest, BackspaceAndTheControlCodesDrawLines) {
  // From row 3, column 2: Backspace (code 8) up, then Ctrl-D (4) left, Ctrl-B (2) down and
  // Ctrl-F (6) right.
  ShellRig rig(AfterTitle("<Down><Down><Right><Backspace>\x04\x02\x06"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(FieldLetter(rig.Cell(3, 2), Direction::kUp), 'A');
  EXPECT_EQ(FieldLetter(rig.Cell(2, 2), Direction::kLeft), 'A');
  EXPECT_EQ(FieldLetter(rig.Cell(2, 1), Direction::kDown), 'A');
  EXPECT_EQ(FieldLetter(rig.Cell(3, 1), Direction::kRight), 'A');
  EXPECT_EQ(rig.editor.state.cursorColumn, 2);
  EXPECT_EQ(rig.editor.state.cursorRow, 3);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
}

// The status line gives the row before the column, so two steps down and one right read as ( 3,
// 2). The free-memory figure is computed from the editor, because it depends on what the text
// store holds.
TEST(MainLoopTest, TheStatusLineShowsTheStateBeforeEachKey) {
  ShellRig rig(AfterTitle("<Down><Down><Right><Alt-I>++"));
  EXPECT_FALSE(RunEditor(rig));  // the script ends while the next key is awaited
  const std::string percent = FormatUsing("##.##", {FreeTextStorePercent(rig.editor)});
  EXPECT_EQ(
      MikToUtf8(ScreenText(rig.screen, 24, 2, 78)),
      "F1-HELP  Точка ( 3, 2) Мащаб 8  [EDIT] Схема: NONAME              Памет " + percent + "%");
}

// Of the last two Enter keys the first opens the number prompt and the second accepts the proposal
// 1. If the first were still spent on the dropped copy, the script would end inside the prompt and
// the cell would have no number.
TEST(MainLoopTest, ReturnAfterACopyWhoseBlockWasReleasedEntersANodeAgain) {
  // A one-cell block, F6, then Ctrl-F5: the copy is dropped with the block.
  ShellRig rig(AfterTitle("<Right><Alt-I><F5><Enter><Enter><F6><Ctrl-F5><Enter><Enter>"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(rig.editor.block.copyPending, 0);
  EXPECT_EQ(rig.Cell(1, 2).substr(0, 4), "0001");
  EXPECT_EQ(ModeTag(rig.editor), " [EDIT]");
}

// The block is the single cell at row 1, column 2. Moving down before Enter makes row 2, column 2
// the target, and Return copies the cursor position into targetColumn and targetRow before it
// places the block.
TEST(MainLoopTest, ReturnPlacesAPendingCopyAtTheCursor) {
  ShellRig rig(AfterTitle("<Right><Alt-I><F5><Enter><Enter><F6><Down><Enter>"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(FieldLetter(rig.Cell(2, 2), Direction::kLeft), 'I');
  EXPECT_EQ(rig.editor.state.targetColumn, 2);
  EXPECT_EQ(rig.editor.state.targetRow, 2);
  EXPECT_EQ(rig.editor.block.copyPending, 0);
}

// Neither dispatch table has a case for these keys, so they fall to the default branches. The
// cursor checks matter because the loop still restores the cursor background after such a key.
TEST(MainLoopTest, KeysOutsideTheTablesChangeNothing) {
  ShellRig rig(AfterTitle("<F2>a<F10><Ins><Tab>"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(rig.editor.document.isModified, 0);
  EXPECT_EQ(rig.editor.state.cursorColumn, 1);
  EXPECT_EQ(rig.editor.state.previousCursorColumn, 1);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) ASSERT_EQ(rig.Cell(row, column), EmptyCell());
  }
}

// A cell is 76 characters long: a 4-character number and four fields of 18, each a two-character
// tag and 16 characters of content. With the two brackets it fills exactly the 78 columns that are
// compared.
TEST(MainLoopTest, CtrlPShowsTheCursorCellAndTurningItOffBlanksTheRow) {
  ShellRig rig(AfterTitle("<Enter><Enter><Ctrl-P>x"));
  EXPECT_FALSE(RunEditor(rig));
  EXPECT_EQ(rig.editor.state.cellInfoView, 1);
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 78), "[" + rig.Cell(1, 1) + "]");
  // The dispatcher is called directly, so the test has to set by hand what GetCommandKey would
  // have left in the state.
  rig.editor.state.keyText = "\x10";
  rig.editor.state.keyCode = 16;
  DispatchOrdinaryKey(rig.editor);
  EXPECT_EQ(rig.editor.state.cellInfoView, 0);
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 78), std::string(78, ' '));
}

// Keys typed ahead are taken at once by every key reader (command keys, directions, numbers,
// coefficients, names, menus, questions): a burst takes no blink time on the virtual clock.
TEST(MainLoopTest, KeysTypedAheadWaitForNoBlink) {
  struct Case {
    const char* keys;
    const char* what;
  };
  const Case cases[] = {
      {"<Right><Down><Right><Left><Up>++--", "command keys"},
      {"<Right><Alt-M><Right>0.125<Enter>", "a direction and a coefficient"},
      {"<Enter>1234<Backspace><Enter>", "a node number"},
      {"<Alt-I><Alt-E>2n<Alt-E>x", "the erase menu and its question"},
      {"<Alt-I><Del><Left><Del><Right>", "directions to delete"},
      {"<F3>TYPEDAHEAD<Esc>", "a file name"},
  };
  for (const Case& c : cases) {
    ShellRig rig(std::string(c.keys) + "<Ctrl-Q>y");
    try {
      RunMainLoop(rig.editor);
    } catch (const SessionEnd&) {
      ADD_FAILURE() << c.what << ": the keys ran out before Ctrl-Q ended the editor";
    }
    // One wait is a whole tick of 1/18.2 s; polls that find no key cost only a millisecond.
    EXPECT_LT(rig.backend.Clock().Now(), 1 / 18.2) << c.what;
  }
}

// Whatever the user types (the commands that write files or start the analyser aside), the
// editor goes on: no run-time error, every cell keeps its layout, the cursor stays in the window.
TEST(MainLoopRobustnessTest, RandomKeysNeverBreakTheEditor) {
  // kF2 and kIns have no case in DispatchExtendedKey and are included to mix ignored keys into the
  // run.
  const std::vector<int> scanCodes = {
      scan::kHome, scan::kUp,     scan::kPgUp, scan::kLeft, scan::kRight, scan::kEnd,
      scan::kDown, scan::kPgDn,   scan::kAltE, scan::kAltV, scan::kAltI,  scan::kAltO,
      scan::kAltD, scan::kAltM,   scan::kAltJ, scan::kF1,   scan::kF5,    scan::kCtrlF5,
      scan::kF6,   scan::kCtrlF6, scan::kDel,  scan::kF2,   scan::kIns};
  // Return appears three times among the 33 characters, which makes node entry, block corners and
  // placements come up more often.
  const std::string ordinary = "\x02\x04\x06\x08\r\r\r\x10+-yYnN0123456789aAkK/*.e\x1b";
  // The seeds are fixed, and mt19937 with a plain remainder gives the same numbers on every
  // platform, so a failing seed can be replayed.
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    std::mt19937 random(seed);
    KeyScript script;
    for (int i = 0; i < 3000; ++i) {
      ScriptStep step;
      // Out of 100 picks, 45 give an extended key, 50 a character from the list above, and 5 an
      // arbitrary byte.
      const auto pick = random() % 100;
      if (pick < 45) {
        step.key = ExtendedKey(scanCodes[random() % scanCodes.size()]);
      } else if (pick < 95) {
        step.key = std::string(1, ordinary[random() % ordinary.size()]);
      } else {
        const char c = static_cast<char>(random() % 256);
        step.key = std::string(1, c == '\x11' ? ' ' : c);  // no Ctrl-Q
      }
      script.steps.push_back(step);
    }
    Font font = LoadTestFont();
    Screen screen(font);
    HeadlessBackend backend(script);
    Runtime runtime(backend, screen);
    Editor editor(runtime);
    // The frame and view are set up directly instead of through StartEditor, so no title screen
    // takes keys from the script.
    DrawFrame(editor);
    SetView(editor);
    try {
      RunMainLoop(editor);
    } catch (const SessionEnd&) {
    } catch (const RuntimeError& fault) {
      FAIL() << "seed " << seed << ": run-time error " << fault.Number() << ": " << fault.what();
    }
    // A null step means that the player has nothing left, which proves that the loop consumed the
    // whole script.
    EXPECT_EQ(backend.Player().Next(), nullptr) << "seed " << seed << ": keys left over";
    const EditorState& s = editor.state;
    EXPECT_TRUE(s.firstColumn <= s.cursorColumn && s.cursorColumn <= s.lastColumn) << seed;
    EXPECT_TRUE(s.firstRow <= s.cursorRow && s.cursorRow <= s.lastRow) << seed;
    // Counting starts at 0 to cover the spare row and column of the storage as well.
    for (int column = 0; column <= kGridColumns; ++column) {
      for (int row = 0; row <= kGridRows; ++row) {
        const GridCell& cell = editor.grid.At(row, column);
        // Commands replace text inside a cell, so a wrong length would shift the fields behind it.
        // The tags are checked at both ends: "L:" follows the 4-character number, and "D:" stands
        // at 4 + 3 * 18 = 58.
        ASSERT_EQ(cell.size(), EmptyCell().size()) << seed;
        ASSERT_EQ(cell.substr(4, 2), "L:") << seed;
        ASSERT_EQ(cell.substr(58, 2), "D:") << seed;
      }
    }
  }
}

}  // namespace
}  // namespace pellan
