#include "analyser/console/console_colour.h"

#include <array>

namespace korvel {

namespace {

// Console order: black, blue, green, cyan, red, magenta, brown, light grey.
// Curses order:  black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> kCursesOfConsole = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CursesColour MapConsoleColour(int consoleColour, int terminalColours) {
  if (consoleColour < 0) return {};
  const int colour = consoleColour & 15;
  const int base = kCursesOfConsole[colour & 7];
  const bool bright = colour >= 8;
  if (!bright) return {base, false};
  if (terminalColours >= 16) return {base + 8, false};
  return {base, true};
}

int ConsoleColourOfCurses(int cursesColour) {
  if (cursesColour < 0) return kTerminalColour;
  // The exchange of red with blue and of cyan with brown is its own inverse.
  return kCursesOfConsole[cursesColour & 7];
}

}  // namespace korvel
