// Scripted sessions of the file commands: F3 and Ctrl-F3 read and insert, F4 saves, Ctrl-F4
// exports. What the editor holds is checked through the files it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// A 76-character cell text: node field, then the fields L, R, U, D with one letter each
// (a blank letter leaves the field blank).
std::string Cell(const std::string& node, char l, char r, char u = ' ', char d = ' ') {
  std::string cell = node + "L:";
  for (char letter : {l, r, u, d}) {
    cell += letter;
    cell += std::string(15, ' ');
    if (cell.size() < 76) cell += std::string(1, "LRUD"[cell.size() / 18]) + ":";
  }
  return cell;
}

std::string CellLine(int column, int row, const std::string& cell) {
  char position[16];
  std::snprintf(position, sizeof position, "* %2d %2d [", column, row);
  return position + cell + "]\r\n";
}

std::string Header(int column, int row) {
  char header[32];
  std::snprintf(header, sizeof header, "* Drawing  (%2d,%2d)\r\n", column, row);
  return header;
}

const std::string kOld = "old\r\n";
const std::string kInputCell = Cell("    ", 'I', ' ');

class PellanFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The title screen reads its logo from the working folder; an empty drawing serves.
    Write("LOGO.PSC", "\r\n* Drawing  ( 0, 0)\r\n");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  // The keys after an Esc that cuts the title short.
  e2e::ProgramResult Session(const std::string& keys, const std::string& program = "",
                             std::vector<std::string> prefix = {}) {
    Write("keys.txt", "<Esc>" + keys);
    std::vector<std::string> arguments = std::move(prefix);
    if (!program.empty()) arguments.push_back(std::string(BIN_DIR) + "/pellan");
    for (const char* word : {"--headless", "--keys", "keys.txt"}) arguments.emplace_back(word);
    return e2e::RunProgram(program.empty() ? std::string(BIN_DIR) + "/pellan" : program,
                           arguments, "", folder_.string());
  }
  // Runs the session and expects the normal end at the end of the script.
  void Run(const std::string& keys) {
    const e2e::ProgramResult result = Session(keys);
    EXPECT_EQ(result.exitCode, 0) << keys << "\n" << result.err;
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return fs::exists(folder_ / name); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// A drawing with a delay to the right at column 3, row 2 (node 7).
const std::string kDelayCell = Cell("0007", ' ', 'D');
const std::string kDelayFile = "\r\n" + Header(2, 1) + CellLine(3, 2, kDelayCell);
// What exporting the editor's grid writes after reading kDelayFile.
const std::string kDelayExport = kDelayFile;

TEST_F(PellanFilesTest, FirstSaveOfANewDrawingIsNoname) {
  Run("<Alt-I><F4><Enter>");
  const std::string saved = Read("NONAME.PSC");
  EXPECT_EQ(saved.rfind("IN ", 0), 0u) << saved;
  EXPECT_NE(saved.find("\r\n\r\n" + Header(0, 0) + CellLine(1, 1, Cell("0001", 'I', ' '))),
            std::string::npos)
      << saved;
  // Saved under that name: the next F4 proposes it, and Enter asks before replacing it. (Esc
  // takes away the message about the missing output.)
  Run("<Alt-I><F4><Enter><Esc><F4><Enter>n");
}

// A Cyrillic name on the command line (UTF-8, as the file system spells it) reads the file
// that F3 lists under it, and names it for the next save.
TEST_F(PellanFilesTest, ACyrillicNameOnTheCommandLineReadsTheFile) {
  Write("ФИЛТЪР.PSC", kDelayFile);
  Write("keys.txt", "<Ctrl-F4>OUT<Enter><Alt-I><F4><Enter>y");
  const e2e::ProgramResult result =
      e2e::RunProgram(std::string(BIN_DIR) + "/pellan",
                      {"--headless", "--keys", "keys.txt", "ФИЛТЪР.PSC"}, "", folder_.string());
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Read("OUT.PSC"), kDelayExport);
  EXPECT_EQ(Read("ФИЛТЪР.PSC").rfind("IN ", 0), 0u) << Read("ФИЛТЪР.PSC");
}

TEST_F(PellanFilesTest, SavingOverAnExistingFileAsksFirst) {
  Write("A.PSC", kOld);
  Run("<Alt-I><F4>A<Enter>n");
  EXPECT_EQ(Read("A.PSC"), kOld);
  Run("<Alt-I><F4>A<Enter>y");
  EXPECT_NE(Read("A.PSC").find(CellLine(1, 1, Cell("0001", 'I', ' '))), std::string::npos);
}

TEST_F(PellanFilesTest, UnsavedChangesAnsweredNoKeepTheSchematic) {
  Write("NONAME.PSC", kDelayFile);
  Run("<Alt-I><F3>n<Ctrl-F4>OUT<Enter>");
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, kInputCell));
}

TEST_F(PellanFilesTest, NameEntry) {
  Write("NONAME.PSC", kDelayFile);
  const std::string other = "\r\n" + Header(0, 0) + CellLine(1, 1, Cell("0002", 'I', ' '));
  Write("NEW.PSC", other);
  Write("NONAM.PSC", other);
  struct Case {
    std::string keys;
    const std::string& exported;
  };
  // After the title has read LOGO.PSC the proposal is NONAME.PSC.
  const std::string fiveBack = "<Backspace><Backspace><Backspace><Backspace><Backspace>";
  for (const Case& c : {Case{"<F3><Enter>", kDelayExport},            // the proposal at once
                        Case{"<F3>NEW<Enter>", other},                // typing replaces it
                        Case{"<F3>" + fiveBack + "<Enter>", other},   // Backspace edits it
                        Case{"<F3>N+E;W<Left><Enter>", other}}) {     // ignored keys
    fs::remove(folder_ / "OUT.PSC");
    Run(c.keys + "<Ctrl-F4>OUT<Enter>");
    EXPECT_EQ(Read("OUT.PSC"), c.exported) << c.keys;
  }
}

TEST_F(PellanFilesTest, ExtensionAloneDoesNothing) {
  // Had it asked a question, Alt-I would have answered it and nothing would be exported.
  Run("<F3>.PSC<Enter><Alt-I><Ctrl-F4>OUT<Enter>");
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, kInputCell));
  EXPECT_FALSE(Exists(".PSC"));
}

TEST_F(PellanFilesTest, MissingFileIsCreatedOnYes) {
  Run("<F3>NEW<Enter>y<Alt-I><F4><Enter>n");
  // The new name is the next proposal; the file is replaced only after a yes.
  EXPECT_EQ(Read("NEW.PSC"), Header(0, 0) + "\r\n");
  EXPECT_FALSE(Exists("NONAME.PSC"));
  Run("<F3>NONE<Enter>n");
  EXPECT_FALSE(Exists("NONE.PSC"));
}

TEST_F(PellanFilesTest, PatternWithOneMatchStillShowsThePickList) {
  Write("FILTER.PSC", kDelayFile);
  Run("<F3>F*<Enter><Esc><Alt-I><Ctrl-F4>OUT<Enter>");  // Esc in the list: nothing read
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, kInputCell));
  Run("<F3>F*<Enter>1<Ctrl-F4>OUT<Enter>y");
  EXPECT_EQ(Read("OUT.PSC"), kDelayExport);
}

TEST_F(PellanFilesTest, ChosenFileWithoutExtensionIsReadWithout) {
  Write("PLAIN", kDelayFile);
  Run("<F3>PL*.*<Enter>1<Ctrl-F4>OUT<Enter>");
  EXPECT_EQ(Read("OUT.PSC"), kDelayExport);
  // Its name is the next proposal, and a name without "." is saved with the default extension.
  Run("<F3>PL*.*<Enter>1<Alt-I><F4><Enter>");
  EXPECT_EQ(Read("PLAIN"), kDelayFile);
  EXPECT_EQ(Read("PLAIN.PSC").rfind("IN ", 0), 0u);
}

TEST_F(PellanFilesTest, InsertPutsTheDrawingsTopLeftAtTheCursor) {
  Write("PART.PSC", "\r\n" + Header(2, 3) + CellLine(3, 4, kDelayCell));
  std::string toColumn10Row5;
  for (int i = 0; i < 9; ++i) toColumn10Row5 += "<Right>";
  for (int i = 0; i < 4; ++i) toColumn10Row5 += "<Down>";
  Run(toColumn10Row5 + "<Ctrl-F3>PART<Enter><Ctrl-F4>OUT<Enter>");
  // The inserted cell has lost its node number.
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(9, 4) + CellLine(10, 5, Cell("    ", ' ', 'D')));
}

TEST_F(PellanFilesTest, OverlapQuestionDecidesWhichFieldsWin) {
  Write("OVER.PSC", "\r\n" + Header(0, 0) + CellLine(1, 1, Cell("0007", 'I', 'D')));
  // A line to the right from column 1, row 1, then back there and the insert over it.
  Run("<Alt-Right><Home><Ctrl-F3>OVER<Enter>n<Ctrl-F4>OUT<Enter>");
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, Cell("    ", 'I', 'A')));
  Run("<Alt-Right><Home><Ctrl-F3>OVER<Enter>y<Ctrl-F4>OUT<Enter>y");
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, Cell("    ", 'I', 'D')));
}

TEST_F(PellanFilesTest, ExportedGridInsertedElsewhere) {
  Run("<Alt-I><Alt-Right><Ctrl-F4>PART<Enter><Down><Down><Ctrl-F3>PART<Enter><Ctrl-F4>OUT<Enter>");
  const std::string line = Cell("    ", 'I', 'A');
  EXPECT_EQ(Read("PART.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, line));
  // The cursor had followed the line to column 2; the copy starts there, two rows down.
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, line) + CellLine(2, 3, line));
}

TEST_F(PellanFilesTest, ExportedBlockInsertedElsewhere) {
  // An input with a line at column 1, row 1, an output mark at column 4, row 3; the block
  // is columns 1 to 2 of row 1, inserted again at column 2, row 6.
  Run("<Alt-I><Alt-Right><Right><Right><Down><Down><Alt-O><Home><F5><Enter><Right><Enter>"
      "<Ctrl-F4>BLK<Enter><Ctrl-F5><Down><Down><Down><Down><Down><Ctrl-F3>BLK<Enter>"
      "<Ctrl-F4>OUT<Enter>");
  const std::string line = Cell("    ", 'I', 'A');
  EXPECT_EQ(Read("BLK.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, line));
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, line) + CellLine(2, 6, line) +
                                 CellLine(4, 3, Cell("    ", ' ', 'O')));
}

TEST_F(PellanFilesTest, SaveIntoAFolderThatIsAFileFailsWithAMessage) {
  Write("PLAIN", kOld);
  Run("<Alt-I><F4>PLAIN/X<Enter><shot:message.png><Space><shot:status.png><Ctrl-F4>OUT<Enter>");
  EXPECT_EQ(Read("PLAIN"), kOld);
  // A message stands on row 24 until a key is pressed; then the status line is back. The
  // schematic is still there to be exported.
  const pellan::TestPicture message = pellan::ReadTestPng(Path("message.png"));
  const pellan::TestPicture status = pellan::ReadTestPng(Path("status.png"));
  ASSERT_TRUE(message.ok && status.ok);
  const auto row24 = [](const pellan::TestPicture& p) {
    std::string bits;
    for (int y = 23 * 8; y < 24 * 8; ++y) {
      for (int x = 8; x < 632; ++x) bits += p.At(x, y)[0] == 255 ? '1' : '0';
    }
    return bits;
  };
  EXPECT_NE(row24(message).find('1'), std::string::npos);
  EXPECT_NE(row24(message), row24(status));
  EXPECT_EQ(Read("OUT.PSC"), "\r\n" + Header(0, 0) + CellLine(1, 1, kInputCell));
}

TEST_F(PellanFilesTest, SaveIntoAReadOnlyFolderFailsForAnOrdinaryUser) {
  // As root a read-only folder is no obstacle, so the editor runs as the user nobody.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the editor as another user";
  const fs::path out = folder_ / "out";
  fs::create_directory(out);
  fs::permissions(out, fs::perms::all);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  const e2e::ProgramResult result =
      Session("<Alt-I><F4><Enter><Space><Ctrl-F4>" + (out / "OUT").string() + "<Enter>",
              "/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(Exists("NONAME.PSC"));
  std::ifstream in(out / "OUT.PSC", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "\r\n" + Header(0, 0) + CellLine(1, 1, kInputCell));
}

}  // namespace
