// Editing sessions of pellan as a user types them: filter sections drawn with the keys, saved
// with F4 and analysed by korvel, the quit question, and the analyser started with Alt-H.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// y = x + A z^-1 y: node 1 (input) to node 2 (output) by a line, a delay down to node 3 and
// the multiplier A back to node 1.
constexpr const char* kFirstOrderKeys =
    "<Down><Right><Enter><Enter><Alt-I><Alt-Right><Alt-Right><Enter><Enter><Alt-O>"
    "<Alt-D><Down><Enter><Enter><Alt-M><Left>A<Enter><Alt-Left><Alt-Up>";

// y = 1e-3 x + 1/3 z^-1 y + 2.5E+4 z^-2 y: the coefficients typed as expressions, the two
// feedback paths joined above the output node.
constexpr const char* kSecondOrderKeys =
    "<Down><Right><Enter><Enter><Alt-I><Alt-M><Right>1e-3<Enter><Alt-Right><Enter><Enter><Alt-O>"
    "<Alt-D><Down><Enter><Enter><Alt-D><Down><Enter><Enter>"
    "<Alt-M><Right>2.5E+4<Enter><Alt-Right><Alt-Up><Alt-Up><Alt-Up><Alt-Left>"
    "<Alt-Left><Alt-Down><Down><Alt-M><Right>1/3<Enter><Alt-Up><Alt-Up>";

// True when text row `row` of a text-mode picture holds at least `count` equal cells that are
// not blank, one after another (the fraction line of a result).
bool HasLineOfEqualCells(const pellan::TestPicture& picture, int row, int count) {
  const auto cell = [&](int column) {
    std::string bits;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        bits += picture.At(column * 8 + x, (row - 1) * 8 + y)[0] > 0x40 ? '#' : '.';
      }
    }
    return bits;
  };
  int run = 0;
  std::string previous;
  for (int column = 0; column < 80; ++column) {
    const std::string bits = cell(column);
    const bool blank = bits.find('#') == std::string::npos;
    run = (!blank && bits == previous) ? run + 1 : (blank ? 0 : 1);
    if (run >= count) return true;
    previous = bits;
  }
  return false;
}

class PellanEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_editing_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // Without a file named, the title comes first: an empty logo is at hand and Esc cuts the
  // animation short (with a file named, the editor ignores that Esc).
  e2e::ProgramResult Session(const std::string& keys, std::vector<std::string> extra = {}) {
    std::ofstream(folder_ / "LOGO.PSC", std::ios::binary) << "\r\n* Drawing  ( 0, 0)\r\n";
    std::ofstream(folder_ / "keys.txt") << "<Esc>" << keys;
    std::vector<std::string> arguments = {"--headless", "--keys", "keys.txt", "--screenshot",
                                          "last.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return e2e::RunProgram(std::string(BIN_DIR) + "/pellan", arguments, "", folder_.string());
  }
  e2e::ProgramResult Analyse(const std::string& file) {
    return e2e::RunProgram(std::string(BIN_DIR) + "/korvel", {file}, "", folder_.string());
  }
  std::string FileText(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The part of a file before its drawing section.
  std::string Netlist(const std::string& name) {
    const std::string text = FileText(name);
    return text.substr(0, text.find("\r\n\r\n") + 2);
  }
  pellan::TestPicture Picture(const std::string& name) {
    return pellan::ReadTestPng((folder_ / name).string());
  }
  bool Exists(const std::string& name) { return fs::exists(folder_ / name); }
  // A session that starts the analyser with `start`, takes result.png once H(z) is on the
  // screen, then types `after`. The result is looked for after a second and, on a busy
  // machine where it is not there yet, once more after eight; each try in an empty folder.
  e2e::ProgramResult SessionShowingTheResult(const std::string& start, const std::string& after) {
    e2e::ProgramResult result;
    for (const char* seconds : {"1", "8"}) {
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      result = Session(start + "<wait:" + seconds + "><shot:result.png>" + after);
      const pellan::TestPicture shown = Picture("result.png");
      if (shown.ok && HasLineOfEqualCells(shown, 5, 60)) break;
    }
    return result;
  }
  fs::path folder_;
};

const std::string kFractionLine = "H(z) = " + [] {
  std::string line;
  for (int i = 0; i < 66; ++i) line += "\u2500";
  return line;
}() + " *";

TEST_F(PellanEditingTest, FirstOrderSectionAnalysesToOneOverOneMinusAZ) {
  const auto session = Session(std::string(kFirstOrderKeys) + "<F4>FIRST<Enter>");
  ASSERT_EQ(session.exitCode, 0) << session.err;
  EXPECT_EQ(Netlist("FIRST.PSC"),
            "IN    1    0\r\nOUT   2    0\r\nM     1    2   +1.00000000E+00\r\nD     2    3\r\n"
            "A     3    1\r\n");
  const auto result = Analyse("FIRST.PSC");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "\n"
                        "         + 1 \n" +
                            kFractionLine +
                            "\n"
                            "         + 1 - A z^(-1) \n"
                            "\n"
                            "       1\n"
                            "    * \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
                            "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
                            "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
                            "       1\n");
}

TEST_F(PellanEditingTest, SecondOrderSectionWithCoefficientsTypedAsExpressions) {
  const auto session = Session(std::string(kSecondOrderKeys) + "<F4>SECOND<Enter>");
  ASSERT_EQ(session.exitCode, 0) << session.err;
  EXPECT_EQ(Netlist("SECOND.PSC"),
            "IN    1    0\r\nOUT   2    0\r\nM     1    2   +1.00000000E-03\r\nD     2    3\r\n"
            "M     3    2   +3.33333333E-01\r\nD     3    4\r\nM     4    2   +2.50000000E+04\r\n");
  // The typed texts are kept in their 15-character form in the drawing.
  const std::string file = FileText("SECOND.PSC");
  for (const char* field : {"R:M+1.000000000E-3", "R:M+.3333333333333", "R:M+25000.00000000"}) {
    EXPECT_NE(file.find(field), std::string::npos) << field;
  }
  const auto result = Analyse("SECOND.PSC");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "\n"
                        "         +  1.000E-0003 \n" +
                            kFractionLine +
                            "\n"
                            "         + 1 - 0.333 z^(-1) - 25000 z^(-2) \n"
                            "\n"
                            "       1\n"
                            "    * \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
                            "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
                            "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
                            "       1\n");
}

TEST_F(PellanEditingTest, TheQuitQuestionOnlyForUnsavedChanges) {
  // Unchanged: Ctrl-Q ends at once. Saved: the same.
  auto result = Session("<Right><Ctrl-Q><shot:after.png>");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(Exists("after.png"));
  result = Session(std::string(kFirstOrderKeys) + "<F4>Q1<Enter><Ctrl-Q><shot:after.png>");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(Exists("after.png"));
  // Changed: N goes on editing (the save after it happens), Y and Ctrl-Q end.
  result = Session(std::string(kFirstOrderKeys) + "<Ctrl-Q>n<F4>Q2<Enter>");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Exists("Q2.PSC"));
  for (const char* answer : {"Y", "<Ctrl-Q>"}) {
    result = Session(std::string(kFirstOrderKeys) + "<Ctrl-Q>" + answer + "<F4>Q3<Enter>");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(Exists("Q3.PSC")) << answer;
  }
}

TEST_F(PellanEditingTest, ASavedSchematicNamedOnTheCommandLineIsReadAtStart) {
  ASSERT_EQ(Session(std::string(kFirstOrderKeys) + "<F4>FIRST<Enter>").exitCode, 0);
  const std::string saved = FileText("FIRST.PSC");
  // Read, saved again under a new name without a change: the same file.
  const auto result = Session("<F4>AGAIN<Enter>", {"FIRST.PSC"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(FileText("AGAIN.PSC"), saved);
}

// A cell line of a drawing section: "* col row [cell]" with the cell's node field and its four
// direction fields (letter and parameter, blank-filled to 16).
std::string CellLine(int column, int row, const std::string& node, const std::string& left,
                     const std::string& right = "", const std::string& up = "",
                     const std::string& down = "") {
  const auto field = [](std::string text) {
    text.resize(16, ' ');
    return text;
  };
  char position[16];
  std::snprintf(position, sizeof position, "* %2d %2d [", column, row);
  std::string paddedNode = node;
  paddedNode.resize(4, ' ');
  return position + paddedNode + "L:" + field(left) + "R:" + field(right) + "U:" + field(up) +
         "D:" + field(down) + "]";
}

struct EditCase {
  const char* name;
  const char* keys;  // exported afterwards with Ctrl-F4
  std::vector<std::string> cells;
};

class PellanEditCaseTest : public PellanEditingTest,
                           public ::testing::WithParamInterface<EditCase> {};

TEST_P(PellanEditCaseTest, TheExportedDrawingHoldsExactlyTheseCells) {
  const auto result = Session(std::string(GetParam().keys) + "<Ctrl-F4>X<Enter>");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> cells;
  std::istringstream lines(FileText("X.PSC"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("*  ", 0) == 0 || line.rfind("* 1", 0) == 0 || line.rfind("* 2", 0) == 0) {
      cells.push_back(line);
    }
  }
  EXPECT_EQ(cells, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    CellEditing, PellanEditCaseTest,
    ::testing::Values(
        // Alt-Right from column 5, then Alt-Left back from 6: the connection now points left.
        EditCase{"RivalCleared", "<Right><Right><Right><Right><Alt-Right><Alt-Left>",
                 {CellLine(6, 1, "", "A")}},
        // A bypass from column 3 to 5 (the cursor goes to its end, 5), then a line from 4
        // across it: the bypass is cleared.
        EditCase{"BypassCrossed", "<Right><Right><Alt-J><Right><Left><Alt-Right>",
                 {CellLine(4, 1, "", "", "A")}},
        // Alt-J up from row 2 places nothing but the cursor goes to row 1, where Alt-I lands.
        EditCase{"BypassAtTheEdge", "<Down><Alt-J><Up><Alt-I>", {CellLine(1, 1, "", "I")}},
        // Esc at the coefficient: nothing placed, the cursor still moves down.
        EditCase{"EscOnTheMultiplier", "<Right><Alt-M><Down>2<Esc><Alt-O>",
                 {CellLine(2, 2, "", "", "O")}},
        // Del answered with "P" blanks the field pointing down, like the arrow.
        EditCase{"DelAnsweredWithP", "<Down><Alt-Down><Up><Alt-Right><Left><Del>P",
                 {CellLine(1, 2, "", "", "A")}},
        // Proposals 1 and then 2 around a typed 7.
        EditCase{"NodeProposal", "<Enter><Enter><Right><Enter>7<Enter><Right><Enter><Enter>",
                 {CellLine(1, 1, "0001", ""), CellLine(2, 1, "0007", ""),
                  CellLine(3, 1, "0002", "")}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(PellanEditingTest, AltHAnalysesTheSavedFileAndComesBackUnchanged) {
  // After the save Alt-I marks the schematic modified again. The analyser runs without its
  // title here (that one has a test of its own), so that a busy machine still has seconds to
  // spare; the name and the answers are typed ahead. Back in the editor Ctrl-Q still asks, and a
  // save under another name writes the same schematic.
  setenv("KORVEL_TITLE_MS", "0", 1);
  const auto result = SessionShowingTheResult(
      std::string(kFirstOrderKeys) + "<F4>FIRST<Enter><Alt-I><Alt-H>FIRST.PSC<Enter>",
      " Q<Enter><wait:2><shot:back.png><Ctrl-Q><shot:question.png>n<F4>AFTER<Enter>");
  unsetenv("KORVEL_TITLE_MS");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const pellan::TestPicture shown = Picture("result.png");
  ASSERT_TRUE(shown.ok);
  // Text mode: the counters stay on red at the right end of row 1; the fraction line stands on
  // row 5 (the status row, the loop report's empty line, the numerator, then the line).
  EXPECT_EQ(shown.At(8 * 62, 2)[0], 0xAA);
  EXPECT_EQ(shown.At(8 * 62, 2)[1], 0);
  EXPECT_EQ(shown.At(8 * 10, 2)[0], 0);
  EXPECT_TRUE(HasLineOfEqualCells(shown, 5, 60));
  // Back in the editor: the graphics screen with its frame and status box.
  const pellan::TestPicture back = Picture("back.png");
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.At(0, 0)[0], 255);
  EXPECT_EQ(back.At(639, 196)[0], 255);
  EXPECT_TRUE(Exists("question.png"));  // taken only because Ctrl-Q asked instead of ending
  EXPECT_EQ(FileText("AFTER.PSC"), FileText("FIRST.PSC"));
}

}  // namespace

namespace {

TEST_F(PellanEditingTest, AltASavesOnRequestAndAnalysesTheCurrentFile) {
  const e2e::ProgramResult help = e2e::RunProgram(std::string(BIN_DIR) + "/korvel", {"--help"});
  if (help.out.find("--analyse") == std::string::npos) {
    GTEST_SKIP() << "this korvel has no --analyse option";
  }
  // After the save Alt-I changes the schematic; Alt-A asks, Y saves it again and korvel
  // analyses FIRST.PSC at once: no title, no name typed. One key after the result returns to
  // the editor, where nothing is unsaved, so Ctrl-Q ends without a question.
  setenv("KORVEL_TITLE_MS", "0", 1);
  const auto result = SessionShowingTheResult(
      std::string(kFirstOrderKeys) + "<F4>FIRST<Enter><Alt-I><Alt-A>y",
      " <wait:2><shot:back.png><Ctrl-Q><shot:question.png>");
  unsetenv("KORVEL_TITLE_MS");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const pellan::TestPicture shown = Picture("result.png");
  ASSERT_TRUE(shown.ok);
  EXPECT_TRUE(HasLineOfEqualCells(shown, 5, 60));  // the fraction line of H(z)
  const pellan::TestPicture back = Picture("back.png");
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.At(0, 0)[0], 255);
  EXPECT_FALSE(Exists("question.png"));
  EXPECT_NE(FileText("FIRST.PSC").find("IN"), std::string::npos);
}

}  // namespace
