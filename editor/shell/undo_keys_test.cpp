#include "editor/shell/undo_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "editor/runtime/text_file.h"
#include "editor/schematic/schematic_file.h"
#include "editor/shell/command_key.h"
#include "editor/shell/file_dialogue_test_support.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/window_title.h"

namespace pellan {
namespace {

// The drawing section a save writes for the grid.
std::string SavedDrawing(const Editor& editor) {
  TextFile memory;
  EXPECT_TRUE(memory.OpenInMemory() && WriteDrawingSection(memory, editor.grid, WholeGrid()) &&
              memory.Close());
  return memory.Contents();
}

// The editor as the user sees it between two commands.
struct Moment {
  std::string drawing;
  NodeTable nodes;
  GridPlace cursor;
  std::string title;
};

Moment Observe(const Editor& editor) {
  return {SavedDrawing(editor),
          editor.nodes,
          {editor.state.cursorColumn, editor.state.cursorRow},
          WindowTitle(editor.document)};
}

// Calls back whenever the main loop asks for a command key (the status line stands on row 24
// then), with the key it is about to get.
class WatchingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::function<void(const std::string& key)> onCommandKey;

  std::string ReadKey(const Screen& screen) override {
    const bool commandKey = ScreenText(screen, 24, 2, 7) == "F1-HELP";
    std::string key = HeadlessBackend::ReadKey(screen);
    if (commandKey && onCommandKey) onCommandKey(key);
    return key;
  }
};

struct Session {
  explicit Session(std::string_view script)
      : font(LoadTestFont()),
        screen(font),
        backend(ParseTestScript(script)),
        runtime(backend, screen),
        editor(runtime) {
    DrawFrame(editor);
    SetView(editor);
  }
  void Run() {
    try {
      RunMainLoop(editor);
      ADD_FAILURE() << "the session ended before its script";
    } catch (const SessionEnd&) {
    }
  }
  Font font;
  Screen screen;
  WatchingBackend backend;
  Runtime runtime;
  Editor editor;
};

// Whole commands of every kind that changes the grid, with the moves between them. A command
// that finds nothing to do leaves keys to the main loop; the Esc after each ends any question
// they start.
const std::vector<std::string> kCommands = {
    "<Right>", "<Left>", "<Up>", "<Down>", "<Home>", "<PgDn>", "<Right><Right>",
    "\x02", "\x04", "\x06", "<Backspace>",
    "<Alt-D><Right>", "<Alt-D><Down>", "<Alt-J><Right>", "<Alt-J><Down>",
    "<Alt-M><Right>0.5<Enter>", "<Alt-M><Down>-1.25<Enter>", "<Alt-M><Left>A1<Enter>",
    "<Alt-I>", "<Alt-O>", "<Enter><Enter>", "<Enter>7<Enter>", "<Del><Right>", "<Del><Up>",
    "<Alt-E>1Y", "<Alt-E>2Y", "<Alt-E>3Y", "<Alt-V>Y0.75<Enter><Esc>",
    "<F5><Enter><Right><Down><Enter><F6><Right><Right><Enter>Y<Ctrl-F5>",
    "<F5><Enter><Down><Enter><Ctrl-F6><Right><Enter>Y",
    "<F5><Enter><Right><Enter><Alt-E>1Y",
};

// The moments between commands, reduced to one per state of the grid: the last before the
// grid changed again.
std::vector<Moment> DistinctStates(const std::vector<Moment>& moments) {
  std::vector<Moment> states;
  for (const Moment& m : moments) {
    if (!states.empty() && states.back().drawing == m.drawing) states.pop_back();
    states.push_back(m);
  }
  return states;
}

void ExpectSameState(const Moment& seen, const Moment& expected, const std::string& where) {
  EXPECT_EQ(seen.drawing, expected.drawing) << where;
  EXPECT_TRUE(seen.nodes.inUse == expected.nodes.inUse && seen.nodes.role == expected.nodes.role)
      << where << ": node table";
}

// Random edits, then Ctrl-Z until nothing is left, then Ctrl-Y (and Ctrl-Shift-Z) until
// everything is back: every undo gives the file of the state before, every redo the next.
TEST(UndoKeysTest, UndoAndRedoWalkBackAndForthThroughRandomEdits) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    const int commands = 60;
    std::string script;
    for (int i = 0; i < commands; ++i) script += kCommands[random() % kCommands.size()] + "<Esc>";
    const int undos = commands + 2;  // more than there are changes
    for (int i = 0; i < undos; ++i) script += "<Ctrl-Z>";
    for (int i = 0; i < undos; ++i) script += i % 2 ? "<Ctrl-Y>" : "<Ctrl-Shift-Z>";

    Session session(script);
    std::vector<Moment> edits, afterUndos, afterRedos;
    session.backend.onCommandKey = [&](const std::string& key) {
      std::vector<Moment>& list = key == "\x1a" ? afterUndos : key == "\x19" ? afterRedos : edits;
      list.push_back(Observe(session.editor));
    };
    session.Run();
    afterRedos.push_back(Observe(session.editor));

    ASSERT_EQ(afterUndos.size(), static_cast<std::size_t>(undos)) << seed;
    ASSERT_EQ(afterRedos.size(), static_cast<std::size_t>(undos) + 1) << seed;
    edits.push_back(afterUndos.front());  // the last edit's result
    const std::vector<Moment> states = DistinctStates(edits);
    const int changes = static_cast<int>(states.size()) - 1;
    ASSERT_GT(changes, 10) << seed;
    for (int i = 1; i < undos; ++i) {
      const int back = std::max(changes - i, 0);
      const std::string where =
          "seed " + std::to_string(seed) + ", " + std::to_string(i) + " undone";
      ExpectSameState(afterUndos[i], states[back], where);
      EXPECT_EQ(afterUndos[i].cursor.column, states[back].cursor.column) << where;
      EXPECT_EQ(afterUndos[i].cursor.row, states[back].cursor.row) << where;
      // Back at the start the schematic is the saved (new) one again.
      EXPECT_EQ(afterUndos[i].title.ends_with(" *"), back != 0) << where;
    }
    for (int i = 0; i <= undos; ++i) {
      const std::string where =
          "seed " + std::to_string(seed) + ", " + std::to_string(i) + " redone";
      ExpectSameState(afterRedos[i], states[std::min(i, changes)], where);
      EXPECT_EQ(afterRedos[i].title.ends_with(" *"), i != 0) << where;
    }
  }
}

// One coefficient changed 1,200 times: the oldest 1,000 changes are still there to undo.
TEST(UndoKeysTest, AThousandStepsCanBeUndone) {
  std::string script = "<Alt-M><Right>0<Enter>";
  for (int k = 1; k <= 1200; ++k) script += "<Alt-V>Y" + std::to_string(k) + "<Enter>";
  for (int k = 0; k < 1000; ++k) script += "<Ctrl-Z>";
  Session session(script);
  session.Run();
  EXPECT_EQ(FieldParameter(session.editor.grid.At(1, 1), Direction::kRight).substr(0, 5), "+200.");
  EXPECT_GE(session.editor.undo.UndoSteps(), 201u);
}

TEST(UndoKeysTest, AKeyThatChangesNothingMakesNoStep) {
  // Moves, a zoom, Alt-E answered N, a direction refused with Esc.
  Session session("<Alt-I><Right><Down>+-<Alt-E>1N<Alt-D><Esc><Del><Esc><Ctrl-Z>");
  session.Run();
  EXPECT_EQ(session.editor.grid, SchematicGrid());
  EXPECT_EQ(session.editor.undo.UndoSteps(), 0u);
  EXPECT_EQ(session.editor.undo.RedoSteps(), 1u);
  EXPECT_EQ(session.editor.state.cursorColumn, 1);  // back where Alt-I was typed
  EXPECT_EQ(session.editor.state.cursorRow, 1);
}

// A schematic read from F.PSC, then edited, saved, read over and inserted into.
class UndoFileTest : public FileDialogueTest {
 protected:
  void SetUp() override {
    FileDialogueTest::SetUp();
    WriteFiles();
    original_ = FileGrid("F.PSC");
  }
  // Anew for every session, since a session may save over F.PSC.
  void WriteFiles() {
    folder.Write("F.PSC",
                 "\r\n* Drawing  ( 0, 0)\r\n" + CellLine(3, 2, CellWith(Direction::kLeft, 'I')));
    folder.Write("B.PSC",
                 "\r\n* Drawing  ( 0, 0)\r\n" + CellLine(1, 5, CellWith(Direction::kDown, 'D')));
  }
  SchematicGrid FileGrid(const std::string& name) {
    Editor& e = StartEditor("");
    pellan::StartEditor(e, name);
    return e.grid;
  }
  Editor& Run(const std::string& script) {
    WriteFiles();
    Editor& e = StartEditor(script);
    pellan::StartEditor(e, "F.PSC");
    EXPECT_THROW(RunMainLoop(e), SessionEnd);
    return e;
  }
  SchematicGrid original_;
};

struct FileCase {
  const char* script;
  const char* modeTag;
  const char* name;
  bool originalGrid;
};

TEST_F(UndoFileTest, UndoingBackToTheSavedSchematicShowsItUnchanged) {
  const FileCase cases[] = {
      {"<Right><Alt-O><Ctrl-Z>", " [READ]", "F", true},
      {"<Right><Alt-O><Ctrl-Z><Ctrl-Y>", " [EDIT]", "F", false},
      // Saved after the edit: undoing the next edit returns to the saved state; undoing the
      // edit before it leaves what the file holds.
      {"<Right><Alt-O><F4><Enter>Y<Down><Alt-I><Ctrl-Z>", " [READ]", "F", false},
      {"<Right><Alt-O><F4><Enter>Y<Down><Alt-I><Ctrl-Z><Ctrl-Z><Ctrl-Z><Ctrl-Z>", " [EDIT]", "F",
       true},
      // Reading B over the edited F: undo brings back F with the edit, unsaved. B is now the
      // schematic last read, so F as read is no longer taken for the saved one.
      {"<Right><Alt-O><F3>YB<Enter><Ctrl-Z>", " [EDIT]", "F", false},
      {"<Right><Alt-O><F3>YB<Enter><Ctrl-Z><Ctrl-Z>", " [EDIT]", "F", true},
      {"<Right><Alt-O><F3>YB<Enter><Ctrl-Z><Ctrl-Y>", " [READ]", "B", false},
      // Inserting B is undone as a whole.
      {"<Down><Ctrl-F3>B<Enter><Ctrl-Z>", " [READ]", "F", true},
  };
  for (const FileCase& c : cases) {
    Editor& e = Run(c.script);
    EXPECT_EQ(ModeTag(e), c.modeTag) << c.script;
    EXPECT_EQ(WindowTitle(e.document).ends_with(" *"), std::string(c.modeTag) == " [EDIT]")
        << c.script;
    EXPECT_EQ(e.document.currentName, c.name) << c.script;
    EXPECT_EQ(e.grid == original_, c.originalGrid) << c.script;
  }
  // A copy: FileGrid starts another editor in place of the one Run returns.
  const SchematicGrid redone = Run("<Right><Alt-O><F3>YB<Enter><Ctrl-Z><Ctrl-Y>").grid;
  EXPECT_EQ(redone, FileGrid("B.PSC"));
}

TEST_F(UndoFileTest, ASaveAfterUndoingWritesTheFileOfThatState) {
  Run("<Right><Alt-O><F4>S1<Enter>");
  Run("<Right><Alt-O><Down><Alt-M><Down>2<Enter><Alt-E>3Y<Ctrl-Z><Ctrl-Z><F4>S2<Enter>");
  EXPECT_EQ(folder.Read("S2.PSC"), folder.Read("S1.PSC"));
  EXPECT_NE(folder.Read("S1.PSC"), "");
}

}  // namespace
}  // namespace pellan
