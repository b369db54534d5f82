#pragma once
// The text console the dialogue runs on: an 80 x 25 (or 80 x 24) screen of coloured character cells in
// a terminal, with a text window (a band of whole rows) to which clearing, cursor positions
// and scrolling refer. Built on ncurses; coordinates are 1-based, as the dialogue counts.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/console/console_colour.h"

typedef struct _win_st WINDOW;
typedef struct screen SCREEN;

namespace korvel {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
// A terminal of 24 rows (the usual default) gets a screen one row shorter.
constexpr int kMinimumScreenRows = 24;

// How a line typed at a prompt ended.
enum class LineEnd { kEnter, kInterrupt, kEndOfFile, kInputLost };

struct TypedLine {
  LineEnd end = LineEnd::kEnter;
  std::string text;  // UTF-8
};

class Console {
 public:
  // Takes over the terminal on in/out (its type from TERM). On failure returns nullptr and a
  // one-line reason, and leaves the terminal as it was.
  static std::unique_ptr<Console> Open(std::FILE* in, std::FILE* out, std::string& error);
  // Gives the terminal back in the state it was found in.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen rows: 25, or 24 on a terminal of 24 rows.
  int Rows() const { return screenRows; }
  // The window: screen rows top to bottom, full width. Output scrolls within it.
  void SetWindow(int top, int bottom);
  int WindowTop() const { return windowTop; }
  int WindowBottom() const { return windowBottom; }
  // Fills the window with blanks in the current background; the cursor goes to its top left.
  void ClearWindow();
  // Positions relative to the window; a position outside it is ignored.
  void GotoXY(int column, int row);
  int WhereX() const;
  int WhereY() const;

  // Colours of what follows (console numbers 0-15, or kTerminalColour).
  void SetTextColour(int colour);
  void SetBackground(int colour);
  void UseTerminalColours();
  int TextColour() const { return textColour; }
  int Background() const { return background; }

  // Writes single-byte text at the cursor; at the right edge it goes on in the next row.
  // 0xC4 is the horizontal line of the box-drawing set.
  void Write(std::string_view text);
  // Cursor to column 1 of the next row, scrolling the window at its bottom. Unlike a
  // newline in curses it leaves the rest of the row as it is.
  void EndLine();

  void ShowCursor(bool visible);
  // One line with echo and editing (Backspace, Ctrl-U), at most maxCharacters kept. Ends at
  // Enter, Ctrl-C (kInterrupt), Ctrl-D (kEndOfFile), or when the terminal went away or an
  // ending signal was noted (kInputLost).
  TypedLine ReadLine(int maxCharacters);
  // Waits for one key; false when the input has ended or an ending signal was noted. A resize
  // of the terminal is no key.
  bool ReadKey();
  // True when Esc was typed and waits to be read, which it then is; any other key typed
  // ahead stays for the next read.
  bool TakeEscape();
  // Shows what was written and waits; an ending signal cuts the wait short.
  void Wait(int milliseconds);
  // As Wait, but a key cuts the wait short too and is read (a resize of the terminal is no
  // key); true when a key came.
  bool WaitForKey(int milliseconds);
  // Brings the terminal up to date with what was written.
  void Refresh();

  // What a screen cell holds, for checks: its text in UTF-8 and its background colour as a
  // console number (kTerminalColour for the terminal's own).
  std::string RowText(int row);
  int BackgroundAt(int column, int row);

 private:
  Console(SCREEN* screen, WINDOW* window, int rows);
  void ApplyColours();
  // After the terminal changed its size: the screen keeps its own, and is shown again.
  void KeepGeometry();
  void EraseTyped();
  short PairFor(int foreground, int backgroundColour);

  SCREEN* screen;
  WINDOW* window;
  int screenRows = kScreenRows;
  int windowTop = 1;
  int windowBottom = kScreenRows;
  int textColour = kTerminalColour;
  int background = kTerminalColour;
  bool terminalDefaults = false;
  int pairsUsed = 0;
};

}  // namespace korvel
