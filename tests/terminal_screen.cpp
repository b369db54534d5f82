/*
 * Keeps a program in a pseudo-terminal and mirrors its screen in a libvterm emulator. Start forks
 * the program onto the slave side; keys go in through the master, and Pump moves output from the
 * master into the emulator, whose cells the text and colour queries read. The screen therefore
 * advances only while a wait is pumping. Once exitCode is set the child has been reaped, and no
 * further signal or wait is aimed at its pid.
 */
#include "terminal_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "../common/utf8.h"

namespace e2e {

namespace {

// Palette index, -1 for the terminal's own colour, -2 for a direct RGB colour.
int ColourIndex(const VTermColor& colour, bool foreground) {
  // The default flag can accompany an indexed or an RGB value, so it is tested first.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

void WriteAll(int descriptor, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(descriptor, bytes, length);
    if (written < 0) {
      // The master is non-blocking, so a full terminal queue gives EAGAIN and the write is tried
      // again; other errors drop the remaining bytes.
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Answers of the terminal (such as a cursor position report) go back to the program.
void SendToProgram(const char* bytes, std::size_t length, void* user) {
  WriteAll(*static_cast<int*>(user), bytes, length);
}

}  // namespace

TerminalScreen::TerminalScreen(TerminalOptions options) : options(std::move(options)) {
  terminal = vterm_new(this->options.rows, this->options.columns);
  vterm_set_utf8(terminal, 1);
  screen = vterm_obtain_screen(terminal);
  vterm_screen_reset(screen, 1);
  // The callback gets the address of master, not its value, because master is still -1 until Start
  // opens the terminal.
  vterm_output_set_callback(terminal, SendToProgram, &master);
}

TerminalScreen::~TerminalScreen() {
  if (child > 0 && !exitCode) {
    kill(child, SIGKILL);
    // Blocking is fine here: SIGKILL cannot be caught, and the wait leaves no zombie behind.
    Reap(true);
  }
  if (slave >= 0) close(slave);
  if (master >= 0) close(master);
  vterm_free(terminal);
}

bool TerminalScreen::Start(const std::string& program, const std::vector<std::string>& arguments) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The child gets the slave side as its controlling terminal and as all three standard streams,
  // with the size already set when it first asks.
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    error = std::string("forkpty: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    for (const auto& [name, value] : options.environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
      _exit(126);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  child = pid;
  // Neither end may leak into programs that later tests start.
  slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  // Non-blocking reads let Pump drain the master and return instead of hanging once it is empty.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return true;
}

void TerminalScreen::Type(std::string_view keys) { WriteAll(master, keys.data(), keys.size()); }

void TerminalScreen::Signal(int signal) {
  if (child > 0 && !exitCode) kill(child, signal);
}

void TerminalScreen::Resize(int columns, int rows) {
  options.columns = columns;
  options.rows = rows;
  vterm_set_size(terminal, rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Before Start there is no terminal to tell; forkpty then takes the new size from options.
  if (master >= 0) ioctl(master, TIOCSWINSZ, &size);
}

bool TerminalScreen::LineModeRestored() const {
  termios mode{};
  // The mode is read through the slave descriptor held here, so it can still be checked after the
  // program has ended.
  if (slave < 0 || tcgetattr(slave, &mode) != 0) return false;
  return (mode.c_lflag & ICANON) != 0 && (mode.c_lflag & ECHO) != 0;
}

void TerminalScreen::Pump(std::chrono::milliseconds wait) {
  if (master < 0) return;
  pollfd ready{master, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return;
  char buffer[4096];
  while (true) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return;  // drained, or the program's side is closed
    // Parsing may call SendToProgram at once, so a program that asks for the cursor position gets
    // its answer during this loop.
    vterm_input_write(terminal, buffer, static_cast<std::size_t>(got));
  }
}

void TerminalScreen::Reap(bool block) {
  if (child <= 0 || exitCode) return;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the program still runs, and exitCode stays empty.
  if (waitpid(child, &status, block ? 0 : WNOHANG) != child) return;
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool TerminalScreen::WaitForText(std::string_view text, std::chrono::milliseconds timeout,
                                 int row) {
  return WaitFor(
      [&] {
        // Rows are joined with "\n", so text that wraps onto the next row is not found.
        const std::string shown = row > 0 ? RowText(row) : ScreenText();
        return shown.find(text) != std::string::npos;
      },
      timeout);
}

std::optional<int> TerminalScreen::WaitForExit(std::chrono::milliseconds timeout) {
  // WaitFor keeps pumping between checks; otherwise a program with much output could block on a
  // full terminal and never exit.
  WaitFor(
      [&] {
        Reap(false);
        return exitCode.has_value();
      },
      timeout);
  Pump(std::chrono::milliseconds(0));  // what the program wrote last
  return exitCode;
}

TerminalCell TerminalScreen::Cell(int column, int row) const {
  TerminalCell result;
  VTermScreenCell cell{};
  // libvterm counts from 0 with the row first: column 3, row 1 becomes {0, 2}. A position off the
  // screen yields a default cell with empty text.
  const VTermPos position{row - 1, column - 1};
  if (vterm_screen_get_cell(screen, position, &cell) == 0) return result;
  // A cell can hold a base character followed by combining marks; a zero ends the list early.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    common::AppendUtf8(result.text, static_cast<char32_t>(cell.chars[i]));
  }
  if (result.text.empty()) result.text.push_back(' ');
  result.foreground = ColourIndex(cell.fg, true);
  result.background = ColourIndex(cell.bg, false);
  result.bold = cell.attrs.bold != 0;
  return result;
}

std::string TerminalScreen::RowText(int row) const {
  std::string text;
  // Cells are joined as UTF-8, so a byte offset in the result equals a column only while the text
  // before it is ASCII.
  for (int column = 1; column <= options.columns; ++column) text += Cell(column, row).text;
  return text;
}

std::string TerminalScreen::ScreenText() const {
  std::string text;
  for (int row = 1; row <= options.rows; ++row) text += RowText(row) + "\n";
  return text;
}

}  // namespace e2e
