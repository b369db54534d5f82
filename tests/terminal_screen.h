#pragma once
// A program running in a pseudo-terminal of a chosen size, its screen kept by a terminal
// emulator (libvterm): tests type keys into it and read what it shows, text and colours.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

// Colours as the terminal holds them: palette indices, -1 for the terminal's own colour.
struct TerminalCell {
  std::string text;  // UTF-8; a blank for an empty cell
  int foreground = -1;
  int background = -1;
  bool bold = false;
};

struct TerminalOptions {
  int columns = 80;
  int rows = 25;
  // Set in the program's environment on top of the test's own; an empty value unsets.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingDirectory;  // empty: the test's own
};

class TerminalScreen {
 public:
  explicit TerminalScreen(TerminalOptions options);
  // Ends the program if it still runs.
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Starts the program with its arguments; false (and a reason in Error()) if it cannot.
  bool Start(const std::string& program, const std::vector<std::string>& arguments = {});
  const std::string& Error() const { return error; }

  // Sends bytes as typed keys ("\r" is Enter).
  void Type(std::string_view keys);

  // Reads the program's output into the screen until the condition holds or the time is
  // up; true when it holds.
  template <typename Condition>
  bool WaitFor(Condition condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
      Pump(std::chrono::milliseconds(0));
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      Pump(std::chrono::milliseconds(10));
    }
  }
  // Waits until the text appears anywhere on the screen (or on the given row, 1-based).
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout, int row = 0);

  // Waits for the program's end: its exit code, 128 + the signal number when a signal
  // ended it, nullopt when it still runs after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

  // Sends a signal to the program.
  void Signal(int signal);
  // Gives the terminal a new size, as a user resizing the window does (the program gets
  // SIGWINCH).
  void Resize(int columns, int rows);
  // True when the terminal is back in line mode with echo, as a shell expects it.
  bool LineModeRestored() const;

  // Screen contents, 1-based; a row is the full width of text.
  std::string RowText(int row) const;
  std::string ScreenText() const;  // all rows, each ending in "\n"
  TerminalCell Cell(int column, int row) const;
  int Columns() const { return options.columns; }
  int Rows() const { return options.rows; }

 private:
  void Pump(std::chrono::milliseconds wait);
  void Reap(bool block);

  TerminalOptions options;
  VTerm* terminal = nullptr;
  VTermScreen* screen = nullptr;
  int master = -1;
  int slave = -1;  // kept open so that the terminal outlives the program
  int child = -1;
  std::optional<int> exitCode;
  std::string error;
};

}  // namespace e2e
