#include "analyser/console/console_colour.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

struct ColourCase {
  int consoleColour;
  int terminalColours;
  int colour;
  bool bold;
};

TEST(MapConsoleColourTest, MapsConsoleNumbersToCursesNumbers) {
  const ColourCase cases[] = {
      {0, 256, 0, false},    // black
      {4, 256, 1, false},    // red
      {1, 256, 4, false},    // blue
      {6, 8, 3, false},      // brown is curses yellow
      {14, 256, 11, false},  // yellow: bright yellow where there are 16 colours
      {14, 8, 3, true},      // ... and yellow + bold where there are 8
      {15, 16, 15, false},   // bright white
      {15, 8, 7, true},
      {20, 256, 1, false},   // taken modulo 16
  };
  for (const ColourCase& c : cases) {
    const CursesColour got = MapConsoleColour(c.consoleColour, c.terminalColours);
    EXPECT_EQ(got.colour, c.colour) << "console colour " << c.consoleColour;
    EXPECT_EQ(got.bold, c.bold) << "console colour " << c.consoleColour;
  }
}

TEST(MapConsoleColourTest, TerminalColourStaysTheTerminals) {
  const CursesColour got = MapConsoleColour(kTerminalColour, 256);
  EXPECT_EQ(got.colour, kTerminalColour);
  EXPECT_FALSE(got.bold);
}

TEST(ConsoleColourOfCursesTest, InvertsTheMapping) {
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(ConsoleColourOfCurses(MapConsoleColour(colour, 256).colour), colour);
  }
  EXPECT_EQ(ConsoleColourOfCurses(-1), kTerminalColour);
}

}  // namespace
}  // namespace korvel
