/*
 * Exercises the console on a curses screen of 80 x 25 that reads its keys from a pipe: colours,
 * windows, scrolling, wrapping, line editing and the end of input. The fixture opens a fresh
 * screen for each test, and results are read back through the console itself. RowText and
 * BackgroundAt take rows of the whole screen, while GotoXY, WhereX and WhereY count from the top
 * of the window.
 */
#include "analyser/console/console.h"

#include <string>

#include <gtest/gtest.h>

#include "analyser/console/console_test_support.h"

namespace korvel {
namespace {

constexpr int kRedColour = 4;
constexpr int kBlackColour = 0;

class ConsoleTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with a null console.
  void SetUp() override { ASSERT_NE(console, nullptr) << screen.error; }
  void Type(const std::string& text) { ASSERT_TRUE(screen.Type(text)); }
  static std::string Trimmed(const std::string& text) { return ConsoleTestScreen::Trimmed(text); }

  ConsoleTestScreen screen;
  std::unique_ptr<Console>& console = screen.console;
};

TEST_F(ConsoleTest, EndLineLeavesTheRestOfTheRowInItsColour) {
  console->SetBackground(kBlackColour);
  console->ClearWindow();
  console->SetBackground(kRedColour);
  console->Write("AB");
  console->EndLine();
  EXPECT_EQ(console->BackgroundAt(1, 1), kRedColour);
  // Column 3 is the first one after the text; it stays black because ending the line paints
  // nothing.
  EXPECT_EQ(console->BackgroundAt(3, 1), kBlackColour);
  EXPECT_EQ(console->WhereX(), 1);
  EXPECT_EQ(console->WhereY(), 2);
}

TEST_F(ConsoleTest, ClearWindowPaintsOnlyTheWindowRows) {
  console->SetBackground(kBlackColour);
  console->ClearWindow();
  console->SetWindow(1, 1);
  console->SetBackground(kRedColour);
  console->ClearWindow();
  EXPECT_EQ(console->BackgroundAt(80, 1), kRedColour);
  EXPECT_EQ(console->BackgroundAt(1, 2), kBlackColour);
}

TEST_F(ConsoleTest, WorkWindowScrollsWhileTheRowAboveStays) {
  console->Write("STATUS");
  console->SetWindow(2, kScreenRows);
  console->GotoXY(1, 2);
  for (int line = 1; line <= 30; ++line) {
    console->Write("line " + std::to_string(line));
    console->EndLine();
  }
  EXPECT_EQ(Trimmed(console->RowText(1)), "STATUS");
  EXPECT_EQ(Trimmed(console->RowText(2)), "line 8");
  EXPECT_EQ(Trimmed(console->RowText(24)), "line 30");
  EXPECT_EQ(Trimmed(console->RowText(25)), "");
  EXPECT_EQ(console->WhereY(), 24);  // the last row of the window
}

TEST_F(ConsoleTest, TextWrapsAtTheRightEdge) {
  console->SetWindow(2, kScreenRows);
  // 80 characters fill the first row and 5 go on to the next, so the cursor waits at column 6 of
  // window row 2, which is screen row 3.
  console->Write(std::string(85, 'x'));
  EXPECT_EQ(console->WhereX(), 6);
  EXPECT_EQ(console->WhereY(), 2);
  EXPECT_EQ(Trimmed(console->RowText(3)), "xxxxx");
}

TEST_F(ConsoleTest, PositionsAreRelativeToTheWindowAndOutsidePositionsIgnored) {
  console->SetWindow(2, kScreenRows);
  console->GotoXY(10, 3);
  EXPECT_EQ(console->WhereX(), 10);
  EXPECT_EQ(console->WhereY(), 3);
  console->GotoXY(1, 25);  // row 26 of the screen does not exist
  EXPECT_EQ(console->WhereX(), 10);
  EXPECT_EQ(console->WhereY(), 3);
  console->Write("here");
  // Window row 3 is screen row 4, and column 10 is offset 9 in the row text.
  EXPECT_EQ(console->RowText(4).substr(9, 4), "here");
}

TEST_F(ConsoleTest, HorizontalLineAndUnknownBytes) {
  // Each byte C4 reads back as the horizontal line character, and the tab as a question mark.
  console->Write("a\xC4\xC4z\t");
  EXPECT_EQ(Trimmed(console->RowText(1)), "a\u2500\u2500z?");
}

TEST_F(ConsoleTest, ReadLineEditsAndKeepsAtMostTheLimit) {
  struct Case {
    std::string keys;
    LineEnd end;
    std::string text;
  };
  // Both 7F and backspace erase one character: "abc" less two is "a", and "xy" then makes "axy".
  // Characters past the limit are dropped, yet Enter still ends the line.
  const Case cases[] = {
      {"abc\x7f\x7fxy\r", LineEnd::kEnter, "axy"},
      {"ab\bc\r", LineEnd::kEnter, "ac"},
      {"abc\x15xy\r", LineEnd::kEnter, "xy"},  // Ctrl-U erases the line
      {"a\x01\tb\r", LineEnd::kEnter, "ab"},  // other control keys are not taken
      {std::string(300, 'n') + "\r", LineEnd::kEnter, std::string(255, 'n')},
      {"ab\x03", LineEnd::kInterrupt, "ab"},
      {"\x04", LineEnd::kEndOfFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The cases share one console, so the echo of the case before must go first.
    console->ClearWindow();
    Type(c.keys);
    const TypedLine line = console->ReadLine(255);
    EXPECT_EQ(line.end, c.end);
    EXPECT_EQ(line.text, c.text);
    // The answer of 255 characters is wider than a row, so its echo is not compared.
    if (c.text.size() < 70) {
      EXPECT_EQ(Trimmed(console->RowText(1)), c.text);  // the echo shows the line as kept
    }
  }
}

TEST_F(ConsoleTest, EndOfInputIsReported) {
  // The key is typed and read before the pipe is closed; after that a key read gives false and a
  // line read reports lost input instead of waiting.
  Type("k");
  EXPECT_TRUE(console->ReadKey());
  screen.EndInput();
  EXPECT_FALSE(console->ReadKey());
  EXPECT_EQ(console->ReadLine(255).end, LineEnd::kInputLost);
}

}  // namespace
}  // namespace korvel
