#include "analyser/console/console.h"

#include "analyser/text/character_set.h"
#include "analyser/console/console_signals.h"
#include "analyser/console/console_terminal.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace korvel {

namespace {

constexpr unsigned char kHorizontalLine = 0xC4;

// Colour pairs are made as combinations turn up; the dialogue needs only a handful.
constexpr int kMaxPairs = 48;

bool CanAddressCursor() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<char*>(-1);
}

std::string ToUtf8(wchar_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  const std::size_t length = std::wcrtomb(bytes, character, &state);
  if (length == static_cast<std::size_t>(-1)) return "?";
  return std::string(bytes, length);
}

}  // namespace

std::unique_ptr<Console> Console::Open(std::FILE* in, std::FILE* out, std::string& error) {
  std::setlocale(LC_ALL, "");
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    error = "no terminal type (TERM is not set)";
    return nullptr;
  }
  // The terminal description is checked on its own first: a failing newterm would keep
  // what it had allocated.
  const std::string unknownType = std::string("unknown terminal type \"") + type + "\"";
  int found = 0;
  if (setupterm(type, fileno(out), &found) != OK) {
    error = unknownType;
    return nullptr;
  }
  const bool usable = CanAddressCursor();
  del_curterm(cur_term);
  if (!usable) {
    error = std::string("terminal type \"") + type + "\" cannot position the cursor";
    return nullptr;
  }
  SCREEN* screen = newterm(type, out, in);
  if (screen == nullptr) {
    error = unknownType;
    return nullptr;
  }
  const std::string sizeProblem = SizeProblem(COLS, LINES);
  if (!sizeProblem.empty()) {
    endwin();
    delscreen(screen);
    error = sizeProblem;
    return nullptr;
  }
  cbreak();  // Ctrl-C still interrupts: the dialogue ends on it and restores the terminal
  noecho();
  nonl();
  set_escdelay(25);
  const int rows = LINES >= kScreenRows ? kScreenRows : kMinimumScreenRows;
  WINDOW* window = newwin(rows, kScreenColumns, 0, 0);
  keypad(window, TRUE);
  scrollok(window, TRUE);
  std::unique_ptr<Console> console(new Console(screen, window, rows));
  if (has_colors()) {
    start_color();
    console->terminalDefaults = use_default_colors() == OK;
  }
  console->ApplyColours();
  return console;
}

Console::Console(SCREEN* screen, WINDOW* window, int rows)
    : screen(screen), window(window), screenRows(rows), windowBottom(rows) {}

Console::~Console() {
  delwin(window);
  endwin();
  delscreen(screen);
}

void Console::SetWindow(int top, int bottom) {
  if (top < 1 || bottom > screenRows || top > bottom) return;
  windowTop = top;
  windowBottom = bottom;
  wsetscrreg(window, top - 1, bottom - 1);
  wmove(window, top - 1, 0);
}

void Console::ClearWindow() {
  for (int row = windowTop; row <= windowBottom; ++row) {
    wmove(window, row - 1, 0);
    wclrtoeol(window);
  }
  wmove(window, windowTop - 1, 0);
}

void Console::GotoXY(int column, int row) {
  const int screenRow = windowTop + row - 1;
  if (column < 1 || column > kScreenColumns || row < 1 || screenRow > windowBottom) return;
  wmove(window, screenRow - 1, column - 1);
}

int Console::WhereX() const { return getcurx(window) + 1; }

int Console::WhereY() const { return getcury(window) + 2 - windowTop; }

void Console::SetTextColour(int colour) {
  textColour = colour;
  ApplyColours();
}

void Console::SetBackground(int colour) {
  background = colour;
  ApplyColours();
}

void Console::UseTerminalColours() {
  textColour = kTerminalColour;
  background = kTerminalColour;
  ApplyColours();
}

short Console::PairFor(int foreground, int backgroundColour) {
  if (foreground == kTerminalColour && backgroundColour == kTerminalColour) return 0;
  for (short pair = 1; pair <= pairsUsed; ++pair) {
    short f = 0;
    short b = 0;
    pair_content(pair, &f, &b);
    if (f == foreground && b == backgroundColour) return pair;
  }
  if (pairsUsed >= kMaxPairs || pairsUsed + 1 >= COLOR_PAIRS) return 0;
  ++pairsUsed;
  init_pair(static_cast<short>(pairsUsed), static_cast<short>(foreground),
            static_cast<short>(backgroundColour));
  return static_cast<short>(pairsUsed);
}

void Console::ApplyColours() {
  const CursesColour foreground = MapConsoleColour(textColour, COLORS);
  // Backgrounds have only the dark half of the colours, as in the console text modes.
  const CursesColour back =
      MapConsoleColour(background == kTerminalColour ? kTerminalColour : (background & 7), COLORS);
  attr_t attributes = foreground.bold ? A_BOLD : A_NORMAL;
  short pair = 0;
  if (has_colors()) {
    // Without the terminal's own colours in curses, white on black stands in for them.
    const int f = foreground.colour == kTerminalColour && !terminalDefaults ? COLOR_WHITE
                                                                             : foreground.colour;
    const int b = back.colour == kTerminalColour && !terminalDefaults ? COLOR_BLACK : back.colour;
    pair = PairFor(f, b);
  }
  wattr_set(window, attributes, pair, nullptr);
  cchar_t blank;
  const wchar_t space[] = L" ";
  setcchar(&blank, space, attributes, pair, nullptr);
  wbkgrndset(window, &blank);
}

void Console::Write(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kHorizontalLine) {
      // The line-drawing set of the terminal, or the Unicode line in a UTF-8 locale;
      // curses falls back to "-" where there is neither.
      waddch(window, ACS_HLINE);
    } else if (byte >= 0x20 && byte < 0x7F) {
      waddch(window, byte);
    } else {
      // Cyrillic letters and the coefficient dot of the editor's code page.
      const wchar_t shown[] = {static_cast<wchar_t>(DisplayedCharacter(byte)), L'\0'};
      attr_t attributes;
      short pair;
      wattr_get(window, &attributes, &pair, nullptr);
      cchar_t cell;
      setcchar(&cell, shown, attributes, pair, nullptr);
      wadd_wch(window, &cell);
    }
  }
}

namespace {

// A key read that also ends when an ending signal is noted. A signal that comes just before the
// read begins wakes nothing, so the read waits in short slices and looks at the signal between
// them. ERR: a signal was noted, or the input ended (a slice came back at once without a key).
// A terminal that shrank has cut the screen; after a noted resize it is shown whole again.
// True when there was one.
bool ShowAgainAfterResize(WINDOW* window) {
  if (!TakeResize()) return false;
  clearok(curscr, TRUE);
  wrefresh(window);
  return true;
}

int ReadKeyOrSignal(WINDOW* window, wint_t* key) {
  constexpr int kSliceMilliseconds = 100;
  wtimeout(window, kSliceMilliseconds);
  int kind = ERR;
  while (NotedEndingSignal() == 0) {
    const auto start = std::chrono::steady_clock::now();
    kind = wget_wch(window, key);
    // The resize may also have cut the slice short.
    const bool resized = ShowAgainAfterResize(window);
    if (kind != ERR) break;
    const auto waited = std::chrono::steady_clock::now() - start;
    if (!resized && waited < std::chrono::milliseconds(kSliceMilliseconds / 2)) break;
  }
  wtimeout(window, -1);
  return NotedEndingSignal() != 0 ? ERR : kind;
}

}  // namespace

void Console::EndLine() {
  const int row = getcury(window);
  if (row + 1 < windowBottom) {
    wmove(window, row + 1, 0);
  } else {
    wscrl(window, 1);
    wmove(window, windowBottom - 1, 0);
  }
}

void Console::ShowCursor(bool visible) { curs_set(visible ? 1 : 0); }

TypedLine Console::ReadLine(int maxCharacters) {
  constexpr wint_t kCtrlC = 3, kCtrlD = 4, kBackspace = 8, kCtrlU = 21, kDelete = 127;
  TypedLine line;
  if (NotedEndingSignal() != 0) {
    line.end = LineEnd::kInputLost;
    return line;
  }
  Refresh();
  // Ctrl-C must arrive as a key here, so that the program can end in order.
  raw();
  std::vector<wchar_t> typed;
  while (true) {
    wint_t key = 0;
    // A signal noted meanwhile cut the read short (or comes with the key): the program ends.
    const int kind = ReadKeyOrSignal(window, &key);
    if (kind == ERR) {
      line.end = LineEnd::kInputLost;
      break;
    }
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) KeepGeometry();
      if (key == KEY_ENTER) break;
      if ((key == KEY_BACKSPACE || key == KEY_LEFT) && !typed.empty()) {
        typed.pop_back();
        EraseTyped();
        Refresh();
      }
      continue;
    }
    if (key == '\r' || key == '\n') break;
    if (key == kCtrlC || key == kCtrlD) {
      line.end = key == kCtrlC ? LineEnd::kInterrupt : LineEnd::kEndOfFile;
      break;
    }
    if (key == kBackspace || key == kDelete || key == static_cast<wint_t>(erasechar())) {
      if (!typed.empty()) {
        typed.pop_back();
        EraseTyped();
      }
    } else if (key == kCtrlU || key == static_cast<wint_t>(killchar())) {
      for (; !typed.empty(); typed.pop_back()) EraseTyped();
    } else if (key >= 0x20 && typed.size() < static_cast<std::size_t>(maxCharacters)) {
      typed.push_back(static_cast<wchar_t>(key));
      const wchar_t shown[] = {static_cast<wchar_t>(key), L'\0'};
      waddwstr(window, shown);
    }
    Refresh();
  }
  cbreak();
  for (const wchar_t character : typed) line.text += ToUtf8(character);
  return line;
}

void Console::EraseTyped() {
  int y = 0;
  int x = 0;
  getyx(window, y, x);
  if (x > 0) {
    --x;
  } else if (y > 0) {
    --y;
    x = kScreenColumns - 1;
  }
  mvwaddch(window, y, x, ' ');
  wmove(window, y, x);
}

void Console::KeepGeometry() {
  // curses follows the terminal's new size with its windows; this screen keeps its own.
  wresize(window, screenRows, kScreenColumns);
  wsetscrreg(window, windowTop - 1, windowBottom - 1);
  clearok(curscr, TRUE);
  touchwin(window);
  Refresh();
}

bool Console::ReadKey() {
  if (NotedEndingSignal() != 0) return false;
  Refresh();
  while (true) {
    wint_t key = 0;
    const int kind = ReadKeyOrSignal(window, &key);
    if (kind == ERR) return false;
    if (kind != KEY_CODE_YES || key != KEY_RESIZE) return true;
    KeepGeometry();
  }
}

bool Console::TakeEscape() {
  constexpr int kEscape = 27;
  // A lone Esc is told from the start of a key sequence by a short wait, not the usual second.
  constexpr int kEscapeDelayMilliseconds = 25;
  const int escapeDelay = get_escdelay();
  set_escdelay(kEscapeDelayMilliseconds);
  nodelay(window, TRUE);
  const int key = wgetch(window);
  nodelay(window, FALSE);
  set_escdelay(escapeDelay);
  if (key == kEscape) return true;
  if (key != ERR) ungetch(key);
  return false;
}

void Console::Wait(int milliseconds) {
  Refresh();
  timespec rest = {milliseconds / 1000, milliseconds % 1000 * 1000000L};
  // A noted signal cuts the wait short; other interruptions do not.
  while (NotedEndingSignal() == 0 && nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

bool Console::WaitForKey(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  Refresh();
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  bool keyCame = false;
  while (!keyCame && NotedEndingSignal() == 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    wtimeout(window, static_cast<int>(left));
    wint_t key = 0;
    const int kind = wget_wch(window, &key);
    const bool resized = ShowAgainAfterResize(window);
    if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
      KeepGeometry();
    } else if (kind != ERR) {
      keyCame = true;
    } else if (!resized && Clock::now() < end) {
      // Back early without a key: the input has ended or a signal came; sleep out the rest.
      wtimeout(window, -1);
      Wait(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count()));
      return false;
    }
  }
  wtimeout(window, -1);
  return keyCame;
}

void Console::Refresh() { wrefresh(window); }

std::string Console::RowText(int row) {
  int y = 0;
  int x = 0;
  getyx(window, y, x);
  std::string text;
  for (int column = 0; column < kScreenColumns; ++column) {
    cchar_t cell;
    mvwin_wch(window, row - 1, column, &cell);
    wchar_t characters[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    getcchar(&cell, characters, &attributes, &pair, nullptr);
    if (attributes & A_ALTCHARSET) {
      text += (characters[0] == static_cast<wchar_t>('q')) ? "\u2500" : "?";
    } else {
      text += ToUtf8(characters[0] == 0 ? L' ' : characters[0]);
    }
  }
  wmove(window, y, x);
  return text;
}

int Console::BackgroundAt(int column, int row) {
  int y = 0;
  int x = 0;
  getyx(window, y, x);
  cchar_t cell;
  mvwin_wch(window, row - 1, column - 1, &cell);
  wmove(window, y, x);
  wchar_t characters[CCHARW_MAX + 1] = {};
  attr_t attributes = 0;
  short pair = 0;
  getcchar(&cell, characters, &attributes, &pair, nullptr);
  short f = 0;
  short b = 0;
  if (pair == 0 || pair_content(pair, &f, &b) == ERR || b < 0) return kTerminalColour;
  return ConsoleColourOfCurses(b);
}

}  // namespace korvel
