// The interactive korvel in a real pseudo-terminal, read back through a terminal emulator.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"
#include "terminal_screen.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience(10000);
constexpr int kCursesRed = 1;
constexpr int kCursesBlack = 0;
constexpr int kCursesBrightYellow = 11;
constexpr int kCursesBrightWhite = 15;

const std::string kHorizontal = "\u2500";

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A folder with the first-order section: a unit connection from the input to the output,
// a delay and the symbolic feedback A.
class KorvelTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("korvel_terminal_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "FIRST.NET", std::ios::binary)
        << "IN    1    0\r\nOUT   2    0\r\nM     1    2   +1.00000000E+00\r\n"
           "D     2    3\r\nA     3    2\r\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  TerminalOptions Options(int columns = 80, int rows = 25, const std::string& term = "xterm-256color",
                          const std::string& titleMilliseconds = "300") const {
    TerminalOptions options;
    options.columns = columns;
    options.rows = rows;
    options.environment = {{"TERM", term},       {"KORVEL_TITLE_MS", titleMilliseconds},
                           {"LANG", "C.UTF-8"},  {"LC_ALL", ""},
                           {"LINES", ""},        {"COLUMNS", ""}};
    options.workingDirectory = folder.string();
    return options;
  }

  // Waits until the whole prompt is shown (row 3 reaches the terminal after row 1).
  static void WaitForPrompt(TerminalScreen& terminal) {
    ASSERT_TRUE(terminal.WaitFor(
        [&] {
          return terminal.RowText(1).starts_with("Enter: ") &&
                 terminal.RowText(3).starts_with("      (File name, Q - For Quit)");
        },
        kPatience))
        << terminal.ScreenText();
  }

  // Starts korvel and waits for its first prompt.
  void StartAtPrompt(TerminalScreen& terminal) {
    ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
    WaitForPrompt(terminal);
  }

  // Answers the prompt and waits for the closing prompt.
  static void Answer(TerminalScreen& terminal, const std::string& answer) {
    terminal.Type(answer + "\r");
    ASSERT_TRUE(terminal.WaitForText("Press a key to continue ...", kPatience, 25))
        << "answer \"" << answer << "\"\n"
        << terminal.ScreenText();
  }

  // DENSE.NET: delays between every two of 12 nodes, whose walk under --original-bounds runs
  // far longer than any test waits.
  void WriteDenseNetlist() const {
    std::ofstream dense(folder / "DENSE.NET", std::ios::binary);
    dense << "IN 1\r\nOUT 12\r\n";
    for (int from = 1; from <= 12; ++from) {
      for (int to = 1; to <= 12; ++to) {
        if (from != to) dense << "D " << from << " " << to << "\r\n";
      }
    }
  }

  static void NextPrompt(TerminalScreen& terminal) {
    terminal.Type(" ");
    WaitForPrompt(terminal);
  }

  std::filesystem::path folder;
};

TEST_F(KorvelTerminalTest, TitleThenPrompt) {
  TerminalScreen terminal(Options(80, 25, "xterm-256color", "2000"));
  ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
  // The credit line on row 20 is the last one to arrive.
  ASSERT_TRUE(terminal.WaitFor([&] { return TrimRight(terminal.RowText(20)) != ""; }, kPatience))
      << terminal.ScreenText();
  // The 40-column title sits in the middle of the 80 columns, all of it red.
  EXPECT_EQ(terminal.RowText(10).substr(34, 12), "K O R V E L ");
  EXPECT_EQ(terminal.RowText(12).substr(34, 11), "Version 2.0");
  EXPECT_EQ(terminal.RowText(18).find_first_not_of(' '), 26u);  // column 7 of the 40
  EXPECT_EQ(terminal.RowText(20).find_first_not_of(' '), 35u);  // column 16 of the 40
  EXPECT_EQ(terminal.Cell(35, 10).foreground, kCursesBrightYellow);
  for (const auto& [column, row] : {std::pair{1, 1}, {35, 10}, {80, 25}}) {
    EXPECT_EQ(terminal.Cell(column, row).background, kCursesRed) << column << "," << row;
  }

  WaitForPrompt(terminal);
  EXPECT_EQ(terminal.Cell(1, 1).background, -1);  // the terminal's own colours again
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
  EXPECT_TRUE(terminal.LineModeRestored());
}

// A key during the title ends it at once and is taken: Return there is no empty answer (which
// would say "File not found"), and the prompt comes long before the 20 s title would end.
TEST_F(KorvelTerminalTest, AKeyEndsTheTitle) {
  TerminalScreen terminal(Options(80, 25, "xterm-256color", "20000"));
  ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
  ASSERT_TRUE(terminal.WaitFor([&] { return TrimRight(terminal.RowText(20)) != ""; }, kPatience))
      << terminal.ScreenText();
  terminal.Type("\r");
  WaitForPrompt(terminal);
  EXPECT_EQ(terminal.ScreenText().find("File not found"), std::string::npos);
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

TEST_F(KorvelTerminalTest, AnswersThatFindNoFile) {
  std::filesystem::create_directory(folder / "SUB");
  ASSERT_EQ(mkfifo((folder / "PIPE.PSC").c_str(), 0600), 0);
  const std::string notFound = "File not found";
  const std::string notOrdinary = "Not an ordinary file";  // and a FIFO is not waited for
  const std::pair<std::string, std::string> cases[] = {
      {"", notFound},         {"missing.net", notFound}, {"*.NET", notFound},
      {"FIRST.NE?", notFound}, {"quit", notFound},        {"q ", notFound},
      {" q", notFound},       {"SUB", notOrdinary},      {"pipe", notOrdinary},
      {"/dev/null", notOrdinary}};
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);
  for (const auto& [answer, message] : cases) {
    Answer(terminal, answer);
    EXPECT_EQ(TrimRight(terminal.RowText(1)), message) << '"' << answer << '"';
    EXPECT_EQ(terminal.RowText(25).substr(0, 54),
              "                           Press a key to continue ...");
    NextPrompt(terminal);
  }
  terminal.Type("q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

TEST_F(KorvelTerminalTest, AnalysisOfTheFirstOrderSection) {
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);
  Answer(terminal, "FIRST.NET");

  EXPECT_EQ(TrimRight(terminal.RowText(2)), "");
  EXPECT_EQ(TrimRight(terminal.RowText(3)), "");  // no delay-free loop reported
  EXPECT_EQ(TrimRight(terminal.RowText(4)), "         + 1");
  EXPECT_EQ(TrimRight(terminal.RowText(5)), "H(z) = " + Repeat(kHorizontal, 66) + " *");
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  EXPECT_EQ(TrimRight(terminal.RowText(7)), "");
  EXPECT_EQ(TrimRight(terminal.RowText(8)), "       1");
  EXPECT_EQ(TrimRight(terminal.RowText(9)), "    * " + Repeat(kHorizontal, 28));
  EXPECT_EQ(TrimRight(terminal.RowText(10)), "       1");
  EXPECT_EQ(terminal.Cell(10, 4).foreground, kCursesBrightWhite);
  EXPECT_EQ(terminal.Cell(10, 4).background, kCursesBlack);

  // Row 1 after the analysis: 60 blanks on black, the counters on red.
  const std::string status = terminal.RowText(1);
  EXPECT_EQ(status.substr(0, 60), std::string(60, ' '));
  for (int column = 1; column <= 60; ++column) {
    ASSERT_EQ(terminal.Cell(column, 1).background, kCursesBlack) << "column " << column;
  }
  for (int column = 61; column <= 80; ++column) {
    ASSERT_EQ(terminal.Cell(column, 1).background, kCursesRed) << "column " << column;
  }
  for (const int first : {65, 71}) {
    const std::string counter = status.substr(first - 1, 5);
    const std::size_t digits = counter.find_first_not_of(' ');
    ASSERT_NE(digits, std::string::npos) << "counter at " << first << ": \"" << counter << '"';
    EXPECT_EQ(counter.find_first_not_of("0123456789", digits), std::string::npos)
        << "counter at " << first << ": \"" << counter << '"';
    EXPECT_NE(std::atoi(counter.c_str()), 0) << "counter at " << first;
  }

  // The next cycle starts afresh, in the colours the analysis left, with the counters at 0.
  NextPrompt(terminal);
  EXPECT_EQ(TrimRight(terminal.RowText(4)), "");
  EXPECT_EQ(terminal.Cell(1, 1).background, kCursesBlack);
  Answer(terminal, "FIRST.NET");
  EXPECT_EQ(terminal.RowText(1), status);
  NextPrompt(terminal);
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// The batch form prints what the work window shows; a result longer than the window
// scrolls there while row 1 stays, and the closing prompt takes the last row. On a terminal
// of 24 rows the work window is one row shorter.
TEST_F(KorvelTerminalTest, BatchTextIsWhatTheWorkWindowShows) {
  {
    // 150 parallel branches from the input to the output: a numerator of 150 terms that
    // takes more rows than the window has.
    std::ofstream wide(folder / "WIDE.NET", std::ios::binary);
    wide << "IN 1\r\nOUT 2\r\n";
    for (int branch = 1; branch <= 150; ++branch) wide << "P" << branch << "XYZ 1 2\r\n";
  }
  {
    // A delay-free ring of 12 multipliers: its report runs past column 80 into the next row.
    std::ofstream ring(folder / "RING.NET", std::ios::binary);
    ring << "IN 10\r\nOUT 11\r\n";
    for (int node = 10; node < 22; ++node) ring << "K " << node << " " << (node == 21 ? 10 : node + 1) << "\r\n";
  }
  {
    // 30 multipliers from node 1 to node 2 and 30 back: 900 delay-free loops, more than the
    // report lists.
    std::ofstream loops(folder / "LOOPS.NET", std::ios::binary);
    loops << "IN 1\r\nOUT 2\r\n";
    for (int branch = 0; branch < 60; ++branch) loops << (branch < 30 ? "A 1 2\r\n" : "B 2 1\r\n");
  }
  for (const int rows : {25, 24}) {
    for (const std::string name : {"FIRST.NET", "WIDE.NET", "RING.NET", "LOOPS.NET"}) {
      SCOPED_TRACE(name + " on " + std::to_string(rows) + " rows");
      const ProgramResult batch = RunProgram(kKorvel, {name}, "", folder.string());
      ASSERT_EQ(batch.exitCode, 0) << batch.err;
      std::vector<std::string> lines;
      std::string line;
      for (const char c : batch.out) {
        if (c == '\n') {
          lines.push_back(line);
          line.clear();
        } else if (c != '\r') {
          line += c;
        }
      }
      ASSERT_TRUE(line.empty()) << "the batch text ends with a line end";
      ASSERT_GE(lines.size(), 7u);

      TerminalScreen terminal(Options(80, rows));
      StartAtPrompt(terminal);
      terminal.Type(name + "\r");
      ASSERT_TRUE(terminal.WaitForText("Press a key to continue ...", kPatience, rows))
          << terminal.ScreenText();
      // The work window is rows 2 to the one above the last: first the row the cursor skips,
      // then the lines, then the row the cursor ends on; whatever does not fit has scrolled
      // out at the top.
      const int written = static_cast<int>(lines.size()) + 2;
      const int scrolled = std::max(0, written - (rows - 1));
      if (name == "WIDE.NET" || name == "LOOPS.NET") {
        ASSERT_GT(scrolled, 0);
      }
      for (int row = 2; row < rows; ++row) {
        const int index = row - 3 + scrolled;  // into lines; -1 is the skipped row
        const std::string expected =
            index >= 0 && index < static_cast<int>(lines.size()) ? TrimRight(lines[index]) : "";
        EXPECT_EQ(TrimRight(terminal.RowText(row)), expected) << "row " << row;
      }
      EXPECT_EQ(terminal.RowText(1).substr(0, 60), std::string(60, ' '));
      EXPECT_EQ(terminal.Cell(61, 1).background, kCursesRed);
      terminal.Type(" Q\r");
      EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
    }
  }
}

// A netlist the analysis refuses, and a file the reader cannot take: a message, the closing
// prompt, and the dialogue goes on.
TEST_F(KorvelTerminalTest, RefusedNetlistsGiveAMessageAndTheDialogueGoesOn) {
  std::ofstream(folder / "BADNAME.NET", std::ios::binary) << "IN 1\r\nOUT 2\r\nAD 1 2\r\n";
  std::ofstream(folder / "NOOUT.NET", std::ios::binary) << "IN 1\r\nA 1 2\r\n";
  {
    std::ofstream longFile(folder / "LONG.NET", std::ios::binary);
    for (int line = 0; line < 10'001; ++line) longFile << "* comment\r\n";
  }
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);

  Answer(terminal, "BADNAME.NET");
  EXPECT_EQ(TrimRight(terminal.RowText(3)), "Syntax Error");
  EXPECT_NE(TrimRight(terminal.RowText(4)), "");
  EXPECT_EQ(terminal.RowText(1).substr(0, 60), std::string(60, ' '));
  EXPECT_EQ(terminal.Cell(1, 1).background, kCursesBlack);
  NextPrompt(terminal);

  Answer(terminal, "LONG.NET");
  EXPECT_NE(terminal.RowText(1).find("10000"), std::string::npos) << terminal.RowText(1);
  NextPrompt(terminal);

  Answer(terminal, "NOOUT.NET");
  EXPECT_EQ(TrimRight(terminal.RowText(3)), "The netlist has no output node");
  EXPECT_EQ(TrimRight(terminal.RowText(4)), "");
  NextPrompt(terminal);

  Answer(terminal, "FIRST.NET");
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  terminal.Type(" Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// A larger terminal keeps the 80 x 25 screen at its top left.
TEST_F(KorvelTerminalTest, LargerTerminalUsesItsTopLeft) {
  TerminalScreen terminal(Options(100, 30));
  ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
  ASSERT_TRUE(terminal.WaitForText("K O R V E L", kPatience, 10)) << terminal.ScreenText();
  EXPECT_EQ(terminal.RowText(10).substr(34, 12), "K O R V E L ");
  WaitForPrompt(terminal);
  Answer(terminal, "FIRST.NET");
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  EXPECT_EQ(terminal.Cell(80, 1).background, kCursesRed);
  EXPECT_EQ(TrimRight(terminal.RowText(26)), "");
  terminal.Type(" Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// The fraction line is drawn with the terminal's line-drawing set or the Unicode character;
// a terminal with neither gets "-".
TEST_F(KorvelTerminalTest, FractionLineUsesWhatTheTerminalCanShow) {
  struct Case {
    const char* terminalType;
    const char* language;
    const char* line;
  };
  const Case cases[] = {
      {"xterm-256color", "C", "\u2500"},
      {"sun", "C.UTF-8", "\u2500"},  // "sun" has no line-drawing set
      {"sun", "C", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.terminalType) + " in " + c.language);
    TerminalOptions options = Options(80, 25, c.terminalType);
    options.environment.emplace_back("LANG", c.language);
    TerminalScreen terminal(options);
    StartAtPrompt(terminal);
    Answer(terminal, "FIRST.NET");
    EXPECT_EQ(TrimRight(terminal.RowText(5)), "H(z) = " + Repeat(c.line, 66) + " *");
    terminal.Type(" Q\r");
    EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
  }
}

TEST_F(KorvelTerminalTest, TooSmallTerminalIsRefusedWithAMessage) {
  for (const auto& [columns, rows] : {std::pair{60, 20}, {80, 23}, {79, 24}}) {
    const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
    SCOPED_TRACE(size);
    TerminalScreen terminal(Options(columns, rows));
    ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
    EXPECT_EQ(terminal.WaitForExit(kPatience), 2);
    std::string screen;  // the rows joined, as the message may wrap
    for (int row = 1; row <= rows; ++row) screen += terminal.RowText(row);
    EXPECT_NE(screen.find("korvel: the terminal has " + size +
                          " characters; at least 80 x 24 are needed"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("K O R V E L"), std::string::npos);
    EXPECT_TRUE(terminal.LineModeRestored());
  }
}

// The title and the dialogue on the common 80 x 24: the title in the middle, all rows red,
// the closing prompt on the last row.
TEST_F(KorvelTerminalTest, EightyByTwentyFourShowsTheWholeDialogue) {
  TerminalScreen terminal(Options(80, 24, "xterm-256color", "2000"));
  ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
  ASSERT_TRUE(terminal.WaitFor([&] { return TrimRight(terminal.RowText(20)) != ""; }, kPatience))
      << terminal.ScreenText();
  EXPECT_EQ(terminal.RowText(10).substr(34, 12), "K O R V E L ");
  for (const auto& [column, row] : {std::pair{1, 1}, {80, 24}}) {
    EXPECT_EQ(terminal.Cell(column, row).background, kCursesRed) << column << "," << row;
  }
  WaitForPrompt(terminal);
  terminal.Type("FIRST.NET\r");
  ASSERT_TRUE(terminal.WaitForText("Press a key to continue ...", kPatience, 24))
      << terminal.ScreenText();
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  terminal.Type(" Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
  EXPECT_TRUE(terminal.LineModeRestored());
}

TEST_F(KorvelTerminalTest, UnusableTerminalTypeIsRefusedWithAMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {"dumb", "cannot position the cursor"},
      {"no-such-terminal", "unknown terminal type"},
      {"", "TERM is not set"},
  };
  for (const auto& [term, message] : cases) {
    TerminalScreen terminal(Options(80, 25, term));
    ASSERT_TRUE(terminal.Start(kKorvel)) << terminal.Error();
    EXPECT_EQ(terminal.WaitForExit(kPatience), 2) << "TERM=" << term;
    EXPECT_NE(terminal.ScreenText().find(message), std::string::npos)
        << "TERM=" << term << "\n"
        << terminal.ScreenText();
  }
}

TEST_F(KorvelTerminalTest, NoTerminalAtAll) {
  const ProgramResult result = RunProgram(kKorvel, {}, "Q\r\n", folder.string());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("korvel: the dialogue needs a terminal"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  EXPECT_EQ(result.out, "");
}

// A long expansion (the original walk over the 12! products of a dense graph) shows its
// counter rising on the status row, and Esc abandons it for the next prompt.
TEST_F(KorvelTerminalTest, EscAbandonsALongExpansionAndTheCounterShowsProgress) {
  WriteDenseNetlist();
  TerminalScreen terminal(Options());
  ASSERT_TRUE(terminal.Start(kKorvel, {"--original-bounds"})) << terminal.Error();
  WaitForPrompt(terminal);
  terminal.Type("DENSE.NET\r");
  const auto counter = [&] { return TrimRight(terminal.RowText(1).substr(64, 5)); };
  ASSERT_TRUE(terminal.WaitFor([&] { return !counter().empty(); }, kPatience))
      << terminal.ScreenText();
  const std::string first = counter();
  ASSERT_TRUE(terminal.WaitFor([&] { return counter() != first; }, kPatience))
      << terminal.ScreenText();
  terminal.Type("\x1b");
  WaitForPrompt(terminal);
  EXPECT_EQ(terminal.ScreenText().find("Press a key"), std::string::npos);
  Answer(terminal, "FIRST.NET");
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  NextPrompt(terminal);

  // The numerator of a long chain: one product, found only after a walk over ever more
  // blocks with a zero; Esc stops it all the same.
  {
    std::ofstream chain(folder / "CHAIN.NET", std::ios::binary);
    chain << "IN 1\r\nOUT 45\r\n";
    for (int i = 1; i < 45; ++i) chain << "A " << i << " " << i + 1 << "\r\nD " << i + 1 << " " << i << "\r\n";
  }
  terminal.Type("CHAIN.NET\r");
  ASSERT_TRUE(terminal.WaitForText("C O M P U T I N G", kPatience, 1)) << terminal.ScreenText();
  std::this_thread::sleep_for(milliseconds(300));
  terminal.Type("\x1b");
  WaitForPrompt(terminal);
}

// Ctrl-C (while no name is typed), kill and hang-up end the program as the signal does, with
// the terminal back in line mode: during the title, at either prompt, and in the middle of a
// long expansion.
TEST_F(KorvelTerminalTest, SignalsRestoreTheTerminal) {
  WriteDenseNetlist();
  enum class Moment { kTitle, kPrompt, kComputing, kClosingPrompt };
  const struct {
    Moment moment;
    int signal;
    bool typed;  // as Ctrl-C
  } cases[] = {
      {Moment::kTitle, SIGINT, true},          {Moment::kTitle, SIGTERM, false},
      {Moment::kTitle, SIGHUP, false},         {Moment::kPrompt, SIGTERM, false},
      {Moment::kPrompt, SIGHUP, false},        {Moment::kComputing, SIGINT, true},
      {Moment::kComputing, SIGTERM, false},    {Moment::kClosingPrompt, SIGINT, true},
      {Moment::kClosingPrompt, SIGHUP, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("moment " + std::to_string(static_cast<int>(c.moment)) + ", signal " +
                 std::to_string(c.signal));
    TerminalScreen terminal(
        Options(80, 25, "xterm-256color", c.moment == Moment::kTitle ? "20000" : "300"));
    ASSERT_TRUE(terminal.Start(kKorvel, {"--original-bounds"})) << terminal.Error();
    if (c.moment == Moment::kTitle) {
      ASSERT_TRUE(terminal.WaitForText("K O R V E L", kPatience, 10));
    } else {
      WaitForPrompt(terminal);
    }
    if (c.moment == Moment::kComputing) {
      terminal.Type("DENSE.NET\r");
      ASSERT_TRUE(terminal.WaitForText("C O M P U T I N G", kPatience, 1)) << terminal.ScreenText();
    }
    if (c.moment == Moment::kClosingPrompt) Answer(terminal, "FIRST.NET");
    ASSERT_FALSE(terminal.LineModeRestored());  // curses has the terminal now
    if (c.typed) {
      terminal.Type("\x03");
    } else {
      terminal.Signal(c.signal);
    }
    EXPECT_EQ(terminal.WaitForExit(kPatience), 128 + c.signal) << terminal.ScreenText();
    EXPECT_TRUE(terminal.LineModeRestored());
  }
}

// Ctrl-C and Ctrl-D at the file-name prompt end the program, whatever was typed before.
TEST_F(KorvelTerminalTest, CtrlCAndCtrlDAtThePromptEndTheProgram) {
  const std::pair<std::string, int> cases[] = {
      {"\x03", 130}, {"FIR\x03", 130}, {"\x04", 0}, {"FIR\x04", 0}};
  for (const auto& [keys, exitCode] : cases) {
    SCOPED_TRACE(TrimRight(keys.substr(0, 3)));
    TerminalScreen terminal(Options());
    StartAtPrompt(terminal);
    terminal.Type(keys);
    EXPECT_EQ(terminal.WaitForExit(kPatience), exitCode) << terminal.ScreenText();
    EXPECT_TRUE(terminal.LineModeRestored());
  }
}

// Resizing the terminal window is no key press: neither the typed name nor the shown result
// is taken away by it.
TEST_F(KorvelTerminalTest, AResizeIsNoKeyPress) {
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);
  terminal.Type("FIR");
  ASSERT_TRUE(terminal.WaitForText("Enter: FIR", kPatience, 1));
  terminal.Resize(100, 30);
  terminal.Type("ST.NET\r");
  ASSERT_TRUE(terminal.WaitForText("Press a key to continue ...", kPatience, 25))
      << terminal.ScreenText();
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");

  // Back to the normal size by way of one too small for the screen.
  terminal.Resize(60, 20);
  terminal.Resize(80, 25);
  // Whatever the resize would set off happens at once; a second is ample.
  EXPECT_FALSE(terminal.WaitForText("Enter: ", milliseconds(1000), 1)) << terminal.ScreenText();
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  NextPrompt(terminal);
  Answer(terminal, "FIRST.NET");  // the whole screen is still at work
  EXPECT_EQ(TrimRight(terminal.RowText(6)), "         + 1 - A z^(-1)");
  EXPECT_EQ(terminal.Cell(80, 1).background, kCursesRed);
  NextPrompt(terminal);
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// The work window is black to its edges, also where nothing was written; on a terminal
// whose own background is light it would otherwise show only behind the characters.
TEST_F(KorvelTerminalTest, WorkWindowIsBlackAcrossTheWholeWindow) {
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);
  Answer(terminal, "FIRST.NET");
  for (int row = 2; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(terminal.Cell(column, row).background, kCursesBlack) << column << "," << row;
    }
  }
  NextPrompt(terminal);
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// A terminal that shrinks below the screen cuts what it shows; grown again, it gets the whole
// screen back without a key.
TEST_F(KorvelTerminalTest, ScreenIsWholeAgainAfterAShrinkAndAGrow) {
  TerminalScreen terminal(Options());
  StartAtPrompt(terminal);
  Answer(terminal, "FIRST.NET");
  const std::string whole = terminal.ScreenText();
  terminal.Resize(60, 20);
  ASSERT_FALSE(terminal.WaitForText("Press a key", milliseconds(300), 25));
  terminal.Resize(80, 25);
  EXPECT_TRUE(terminal.WaitFor([&] { return terminal.ScreenText() == whole; }, kPatience))
      << "before:\n"
      << whole << "after:\n"
      << terminal.ScreenText();
  EXPECT_EQ(terminal.Cell(80, 25).background, kCursesBlack);
  NextPrompt(terminal);
  terminal.Type("Q\r");
  EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
}

// --analyse NAME: no title, no first prompt, the analysis of NAME (found as the file list
// finds it); one key after it ends the program, back to the editor that started it.
TEST_F(KorvelTerminalTest, AnalyseOptionStartsWithTheAnalysis) {
  std::ofstream(folder / "SECOND.PSC", std::ios::binary)
      << "IN 1\r\nOUT 2\r\nK 1 2\r\nD 2 3\r\nA 3 2\r\n";
  struct Case {
    std::string name;
    std::string row6;
  };
  const Case cases[] = {
      {"first.net", "         + 1 - A z^(-1)"},
      {"second", "         + 1 - A z^(-1)"},
      {"none", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A title of 20 s would outlast the patience of every wait below.
    TerminalScreen terminal(Options(80, 25, "xterm-256color", "20000"));
    ASSERT_TRUE(terminal.Start(kKorvel, {"--analyse", c.name})) << terminal.Error();
    ASSERT_TRUE(terminal.WaitForText("Press a key to continue ...", kPatience, 25))
        << terminal.ScreenText();
    if (c.row6.empty()) {
      EXPECT_EQ(TrimRight(terminal.RowText(1)), "File not found");
    } else {
      EXPECT_EQ(TrimRight(terminal.RowText(6)), c.row6);
    }
    EXPECT_EQ(terminal.ScreenText().find("Enter: "), std::string::npos);
    terminal.Type(" ");
    EXPECT_EQ(terminal.WaitForExit(kPatience), 0);
  }
}

}  // namespace
}  // namespace e2e
