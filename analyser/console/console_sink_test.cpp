/*
 * Checks on a curses test screen that the counters land in row 1 while the text in the window
 * below goes on undisturbed. The fixture lays out both areas, and FakeAnalysis mixes text, counts
 * and colour changes. The tests then read rows, colours and the cursor back from the console.
 */
#include "analyser/console/console_sink.h"

#include <string>

#include <gtest/gtest.h>

#include "analyser/console/console_test_support.h"

namespace korvel {
namespace {

constexpr int kRed = 4;
constexpr int kBlack = 0;

// The analysis screen of the dialogue: row 1 red, the work window from row 2, the cursor
// on its second row.
class ConsoleSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(console, nullptr) << screen.error;
    console->SetWindow(1, 1);
    console->SetBackground(kRed);
    console->ClearWindow();
    console->SetWindow(2, kScreenRows);
    console->GotoXY(1, 2);
  }

  ConsoleTestScreen screen;
  // An alias, not a second owner: the console is closed by the screen.
  std::unique_ptr<Console>& console = screen.console;
};

// What an analysis does with its sink, in miniature.
void FakeAnalysis(TextSink& sink, int numeratorProducts, int denominatorProducts) {
  sink.Write("         + 1 ");
  for (int i = 0; i < numeratorProducts; ++i) sink.CountProduct(ExpansionMode::kNumerator);
  sink.SetBackground(kBlack);
  sink.Write("abc");
  sink.EndLine();
  sink.SetBackground(kRed);
  for (int i = 0; i < denominatorProducts; ++i) sink.CountProduct(ExpansionMode::kDenominator);
  // The sink draws the pending denominator count before it changes the colour, so that count still
  // appears on red.
  sink.SetBackground(kBlack);
  sink.Write("def");
}

TEST_F(ConsoleSinkTest, CountersShowTheirFinalValuesRightAlignedOnRed) {
  ConsoleSink sink(*console);
  FakeAnalysis(sink, 3, 70000);
  const std::string status = console->RowText(1);
  // The row text is indexed from 0: the counter at column 65 starts at offset 64, the one at
  // column 71 at offset 70.
  EXPECT_EQ(status.substr(64, 5), "    3");
  EXPECT_EQ(status.substr(70, 5), " 4464");  // 70000 in 16 bits
  EXPECT_EQ(console->BackgroundAt(65, 1), kRed);
  EXPECT_EQ(console->BackgroundAt(75, 1), kRed);
}

TEST_F(ConsoleSinkTest, CountingLeavesTheWorkWindowCursorAlone) {
  ConsoleSink sink(*console);
  FakeAnalysis(sink, 500, 2);
  // The window begins at screen row 2, so its second row is screen row 3.
  EXPECT_EQ(console->RowText(3).substr(0, 16), "         + 1 abc");
  EXPECT_EQ(console->RowText(4).substr(0, 4), "def ");
  EXPECT_EQ(sink.Column(), 4);
  EXPECT_EQ(console->WindowTop(), 2);
}

TEST_F(ConsoleSinkTest, OnlyCountedModesAppear) {
  ConsoleSink sink(*console);
  sink.CountProduct(ExpansionMode::kNumerator);
  sink.FlushCounters();
  // One counter of five characters, the gap, then five blanks where the denominator would be.
  EXPECT_EQ(console->RowText(1).substr(64, 11), "    1      ");
}

}  // namespace
}  // namespace korvel
