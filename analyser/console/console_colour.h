#pragma once
// The 16 console colours (0 black ... 4 red ... 14 yellow, 15 bright white) on a curses
// terminal, which numbers its colours differently and may have only eight of them.

namespace korvel {

// -1 stands for the terminal's own foreground or background colour.
constexpr int kTerminalColour = -1;

struct CursesColour {
  int colour = kTerminalColour;  // curses colour number, or kTerminalColour
  bool bold = false;             // the bright half of the colours on an 8-colour terminal
};

// Maps a console colour (0-15, or kTerminalColour) for a terminal with the given number of
// colours. Out-of-range colours are taken modulo 16.
CursesColour MapConsoleColour(int consoleColour, int terminalColours);

// The console number of one of the eight dark curses colours (kTerminalColour stays).
int ConsoleColourOfCurses(int cursesColour);

}  // namespace korvel
