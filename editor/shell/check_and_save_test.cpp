/*
 * Runs CheckAndSave on a temporary folder and an editor with scripted keys, then compares the
 * bytes on disk, the editor state and the message row with what the save must leave behind. The
 * save tests draw into a TestGrid, copy its grid into the editor and queue a key where a message
 * is expected, because the call returns from a message only after reading one. Successful saves,
 * failed saves and graph warnings each have their tests, and one test reads a saved file back and
 * saves it again. BaseName is tested on plain strings.
 */
#include "editor/shell/check_and_save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "editor/netlist/editor_test_support.h"
#include "editor/netlist/grid_test_support.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/schematic/schematic_reader.h"

namespace pellan {
namespace {

using testing::D;
using testing::L;
using testing::R;
using testing::U;
using testing::TestGrid;

// Binary mode keeps the CR LF line ends as they are on disk, so they can be compared exactly. A
// file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// gtest builds a new fixture for each test, so the grid, the screen, the key queue and the folder
// start afresh.
class CheckAndSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("pellan_save_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // Values that tell the two outcomes apart: a successful save replaces the name and sets
    // isModified to 0, a failed one must leave both as they are here.
    t.editor.document.currentName = "OLD";
    t.editor.document.isModified = 1;
    t.editor.document.isEmpty = 0;
  }
  void TearDown() override {
    // With an error_code argument remove_all reports a failure there instead of throwing, so a
    // folder that cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Input node 1 at (1,1), a line to an unnumbered output cell at (1,2).
  void DrawLineToOutput() {
    TestGrid g;
    g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Output(1, 2);
    t.editor.grid = g.grid;
  }
  // 78 characters from column 2, so the text ends at column 79.
  std::string MessageRow() { return ScreenText(t.screen, 24, 2, 78); }

  testing::TestEditor t;
  std::filesystem::path folder;
};

TEST_F(CheckAndSaveTest, WritesNetlistThenEmptyLineThenDrawing) {
  DrawLineToOutput();
  const std::string file = (folder / "FIRST.PSC").string();
  ASSERT_TRUE(CheckAndSave(file, t.editor));

  const std::string bytes = ReadBytes(file);
  // The plain line from node 1 to node 2 is written as an M branch with coefficient 1. The output
  // gets its number 2 from the check, as the drawing leaves it unnumbered.
  const std::string netlist =
      "IN    1    0\r\nOUT   2    0\r\nM     1    2   +1.00000000E+00\r\n\r\n* Drawing  ( 0, 0)\r\n";
  EXPECT_EQ(bytes.substr(0, netlist.size()), netlist);
  // The file gives the column before the row: the output cell at row 1, column 2 is listed as "2
  // 1".
  EXPECT_NE(bytes.find("*  1  1 [0001L:I"), std::string::npos);
  EXPECT_NE(bytes.find("*  2  1 [0002L:"), std::string::npos);
  // The temporary file used while writing must be gone after a successful save.
  EXPECT_FALSE(std::filesystem::exists(file + ".~sv"));

  // The folder stays part of currentName; only the extension goes.
  EXPECT_EQ(t.editor.document.currentName, (folder / "FIRST").string());
  EXPECT_EQ(t.editor.document.isModified, 0);
  // The number must be in the editor's grid too, not just in the file.
  EXPECT_EQ(NodeNumberOf(t.editor.grid.At(1, 2)), 2);
}

TEST_F(CheckAndSaveTest, ProgressShowsTheLastPassNumberInItsPlace) {
  DrawLineToOutput();
  ASSERT_TRUE(CheckAndSave((folder / "P.PSC").string(), t.editor));
  // The cursor stands at column 26 + 31 = 57 after the text, and 57 - 22 = 35, so "##" fills
  // columns 35 and 36: pass 4 shows as a blank and "4" just before the full stop.
  const std::string shown = Mik("Проверка  4. Моля, почакайте...");
  // 31 characters centred on the message row start at column 26.
  EXPECT_EQ(ScreenText(t.screen, 24, 26, static_cast<int>(shown.size())), shown);
}

// The origin is taken from the cells as written, after the check numbered them: the end of a
// dangling line that became a node may lie left of every cell drawn before, and an insert
// of the file must still put it at the cursor.
TEST_F(CheckAndSaveTest, HeaderOriginCountsTheNodeMadeAtALineEnd) {
  TestGrid g;
  // The line runs left from (2,3) and ends at (2,2), which becomes node 2. The leftmost column is
  // then 2 and not 3, and the header counts from 0, hence ( 1, 1).
  g.Node(2, 3, 1).Input(2, 3).Line(2, 3, testing::L);
  t.editor.grid = g.grid;
  t.backend.keys.push_back("\r");  // for the message about the missing output
  const std::string file = (folder / "EDGE.PSC").string();
  ASSERT_TRUE(CheckAndSave(file, t.editor));
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("\r\n* Drawing  ( 1, 1)\r\n*  2  2 [0002L:  "), std::string::npos) << bytes;
}

TEST_F(CheckAndSaveTest, FileThatCannotBeCreatedLeavesEverythingAsItWas) {
  DrawLineToOutput();
  const SchematicGrid before = t.editor.grid;
  t.backend.keys.push_back("\r");
  // The subfolder "missing" does not exist, so nothing can be created in it.
  EXPECT_FALSE(CheckAndSave((folder / "missing" / "X.PSC").string(), t.editor));

  EXPECT_EQ(t.editor.document.currentName, "OLD");
  EXPECT_EQ(t.editor.document.isModified, 1);
  EXPECT_EQ(t.editor.grid.At(1, 2), before.At(1, 2));  // the output cell got no number
  // The reason stands before the file name, so a long folder path cannot push it off the row.
  EXPECT_NE(MessageRow().find(Mik("не е записан: No such file or directory")), std::string::npos)
      << MikToUtf8(MessageRow());
  EXPECT_TRUE(t.backend.keys.empty());  // the message waited for a key
}

TEST_F(CheckAndSaveTest, FailedSaveKeepsThePreviousFile) {
  DrawLineToOutput();
  const std::filesystem::path file = folder / "KEEP.PSC";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the save
  // starts.
  std::ofstream(file) << "previous contents";
  std::filesystem::create_directory(file.string() + ".~sv");  // the temporary cannot be made
  t.backend.keys.push_back("\r");
  EXPECT_FALSE(CheckAndSave(file.string(), t.editor));
  EXPECT_EQ(ReadBytes(file), "previous contents");
}

TEST_F(CheckAndSaveTest, SaveReplacesAnExistingFile) {
  DrawLineToOutput();
  const std::filesystem::path file = folder / "AGAIN.PSC";
  std::ofstream(file) << "previous contents";
  ASSERT_TRUE(CheckAndSave(file.string(), t.editor));
  // rfind with position 0 matches only at the start of the file, where the old text stood.
  EXPECT_EQ(ReadBytes(file).rfind("IN    1    0\r\n", 0), 0u);
}

// Every kind of warning line in the file is named on the message row, with the file; the
// message waits for a key and the save completes. Without warning lines nothing is shown.
TEST_F(CheckAndSaveTest, GraphWarningsAreNamedOnTheMessageRow) {
  // Input node 1 and output node 2 with cell (1,2) left free between them, so that a case can join
  // them and add a single fault of its own.
  const auto ends = [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Node(1, 3, 2).Output(1, 3); };
  const struct {
    const char* name;
    std::function<void(TestGrid&)> build;
    const char* kinds;  // UTF-8; empty: no message
  } cases[] = {
      {"Clean", [&](TestGrid& g) { ends(g); g.Line(1, 1, R).Line(1, 2, R); }, ""},
      {"NoInput", [](TestGrid& g) { g.Node(1, 1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2); },
       "няма входен възел"},
      {"NoOutput", [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R); },
       "няма изходен възел"},
      {"TwoInputs", [&](TestGrid& g) { ends(g); g.Line(1, 1, R).Line(1, 2, R).Input(1, 3); },
       "няколко входни възела"},
      {"TwoOutputs", [&](TestGrid& g) { ends(g); g.Line(1, 1, R).Line(1, 2, R).Output(1, 1); },
       "няколко изходни възела"},
      {"NodeZero",
       [](TestGrid& g) { g.Node(1, 1, 0).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2); },
       "възел 0 не участва в анализа"},
      {"Loop",
       [&](TestGrid& g) {
         // A sound path from 1 to 2, then a separate ring from node 3: right, down, left and up,
         // back into node 3 with no other node on the way.
         ends(g);
         g.Line(1, 1, R).Line(1, 2, R);
         g.Node(3, 1, 3).Line(3, 1, R).Line(3, 2, D).Line(4, 2, L).Line(4, 1, U);
       },
       "клон към същия възел"},
      {"BlankMultiplier", [&](TestGrid& g) { ends(g); g.Line(1, 1, R).Multiplier(1, 2, R, ""); },
       "множител без коефициент"},
      {"EndlessPath",
       [&](TestGrid& g) {
         // The line from node 3 enters a ring at (3,2) that runs through (4,2), (4,3) and (3,3)
         // back to (3,2). No cell of it is a node, so following the lines never reaches an end.
         ends(g);
         g.Line(1, 1, R).Line(1, 2, R).Node(3, 1, 3).Line(3, 1, R);
         g.Line(3, 2, D).Line(4, 2, R).Line(4, 3, U).Line(3, 3, L);
       },
       "затворен път от линии без възел"},
      {"OffGridAndNoOutput",
       [](TestGrid& g) { g.Node(1, 24, 1).Input(1, 24).Line(1, 24, R).Line(1, 25, R); },
       "няма изходен възел, елемент извън полето"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGrid g;
    c.build(g);
    t.editor.grid = g.grid;
    t.editor.document.isModified = 1;
    // assign replaces the whole queue, so the key the clean case leaves unread does not count in
    // the next one.
    t.backend.keys.assign({"\r"});
    const std::string file = (folder / (std::string(c.name) + ".PSC")).string();
    ASSERT_TRUE(CheckAndSave(file, t.editor));
    EXPECT_EQ(t.editor.document.isModified, 0);
    const std::string kinds = Mik(c.kinds);
    if (kinds.empty()) {
      EXPECT_EQ(ReadBytes(file).find("* Warning!"), std::string::npos);
      EXPECT_EQ(MessageRow().find(Mik("Внимание")), std::string::npos) << MikToUtf8(MessageRow());
      EXPECT_EQ(t.backend.keys.size(), 1u);  // nothing waited for a key
    } else {
      EXPECT_NE(ReadBytes(file).find("* Warning!"), std::string::npos);
      // A long message is cut at the end of the row.
      const std::string message = Mik("Внимание: ") + kinds + Mik(" - виж файла ") + file;
      // The text is searched for because short messages are centred; 78 is the width MessageRow
      // reads.
      EXPECT_NE(MessageRow().find(message.substr(0, 78)), std::string::npos)
          << MikToUtf8(MessageRow());
      EXPECT_TRUE(t.backend.keys.empty());
    }
  }
}

TEST_F(CheckAndSaveTest, SavedFileReadBackSavesToTheSameBytes) {
  TestGrid g;
  // One row with a number, a delay, a line, a bypass from column 4 to 6 and a symbol, plus a line
  // down to the Cyrillic multiplier in row 2.
  g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, 0.5).Delay(1, 2, R).Line(1, 3, R);
  g.Bypass(1, 4, R).Multiplier(1, 6, R, "k1").Node(1, 7, 2).Output(1, 7).Line(1, 1, D);
  g.Put(2, 1, R, std::string("M") + Mik("б"));  // a Cyrillic symbol, byte for byte
  t.editor.grid = g.grid;
  const std::filesystem::path first = folder / "FIRST.PSC", second = folder / "SECOND.PSC";
  ASSERT_TRUE(CheckAndSave(first.string(), t.editor));

  // A second editor, so that the grid and the node table come from the file alone.
  testing::TestEditor reader;
  ReadRequest request;
  request.fileName = first.string();
  request.askOverlap = [] { return true; };
  ASSERT_EQ(ReadSchematicFile(request, reader.editor.grid, reader.editor.nodes).status,
            ReadStatus::kOk);
  ASSERT_TRUE(CheckAndSave(second.string(), reader.editor));
  // A coefficient changed by reading, or a node numbered differently by the second check, would
  // show up here.
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST(BaseName, CutsTheExtensionOfTheLastPathPart) {
  EXPECT_EQ(BaseName("NONAME.PSC"), "NONAME");
  // The cut is at the first dot of the last part, so "B" goes as well.
  EXPECT_EQ(BaseName("A.B.PSC"), "A");
  EXPECT_EQ(BaseName("NOEXT"), "NOEXT");
  // The search starts after the last slash, so the dots in "." and "dir.x" are passed over.
  EXPECT_EQ(BaseName("./dir.x/F.PSC"), "./dir.x/F");
}

}  // namespace
}  // namespace pellan
