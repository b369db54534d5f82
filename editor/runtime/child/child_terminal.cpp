#include "editor/runtime/child/child_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "editor/runtime/child_group.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/child/terminal_keys.h"
#include "editor/runtime/mik.h"

extern char** environ;

namespace pellan {

namespace {

constexpr int kRows = Screen::kTextRows;
constexpr int kColumns = Screen::kTextColumns;

// Terminal colour order (black, red, green, yellow, blue, ...) to the colour adapter's
// (black, blue, green, cyan, red, ...).
constexpr std::array<std::uint8_t, 8> kAnsiToAdapter = {0, 4, 2, 6, 1, 5, 3, 7};

std::uint8_t NearestPaletteColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 16; ++i) {
    const Rgb& level = kTextPalette[i];
    const int dr = red - level.red, dg = green - level.green, db = blue - level.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t AdapterColour(const VTermScreen* screen, VTermColor colour, std::uint8_t fallback) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
    const int index = colour.indexed.idx;
    return static_cast<std::uint8_t>(kAnsiToAdapter[index & 7] + (index & 8));
  }
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return NearestPaletteColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 127;
}

// The environment of the child: ours, with the terminal's type and size.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("TERM=", 0) == 0 || text.rfind("COLUMNS=", 0) == 0 ||
        text.rfind("LINES=", 0) == 0) {
      continue;
    }
    result.push_back(text);
  }
  result.push_back("TERM=xterm");
  result.push_back("COLUMNS=" + std::to_string(kColumns));
  result.push_back("LINES=" + std::to_string(kRows));
  return result;
}

}  // namespace

ChildTerminal::ChildTerminal() {
  terminal_ = vterm_new(kRows, kColumns);
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &ChildTerminal::OnOutput, this);
  terminalScreen_ = vterm_obtain_screen(terminal_);
  static const VTermScreenCallbacks kCallbacks = {
      nullptr, nullptr, nullptr, &ChildTerminal::OnTermProp, nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(terminalScreen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(terminalScreen_, 1);
  vterm_screen_reset(terminalScreen_, 1);
}

ChildTerminal::~ChildTerminal() {
  if (pid_ > 0 && !ended_) HangUp();
  if (master_ >= 0) close(master_);
  vterm_free(terminal_);
}

bool ChildTerminal::Start(const std::string& commandLine, std::string& error) {
  // Everything the child needs is made before the fork: after it only exec runs.
  const std::vector<std::string> environment = ChildEnvironment();
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  char shell[] = "/bin/sh", option[] = "-c";
  std::string command = commandLine;
  char* argv[] = {shell, option, command.data(), nullptr};

  // What the command leaves behind when its shell ends comes to us instead of to init, so that
  // the whole process group can be waited for (EndGroup).
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) {
    error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    master_ = -1;
    return false;
  }
  if (pid == 0) {
    execve(shell, argv, envp.data());
    _exit(127);
  }
  pid_ = pid;
  NoteChildGroup(pid);  // the shell leads its own group (forkpty)
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return true;
}

int ChildTerminal::OnTermProp(VTermProp prop, VTermValue* value, void* self) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<ChildTerminal*>(self)->cursorVisible_ = value->boolean;
  return 1;
}

void ChildTerminal::OnOutput(const char* bytes, size_t length, void* self) {
  static_cast<ChildTerminal*>(self)->toChild_.append(bytes, length);
}

bool ChildTerminal::ReadAvailable() {
  std::array<char, 4096> buffer;
  // A child that writes without pause must not keep us from its keys (Ctrl-C included).
  constexpr std::size_t kMostPerRound = 64 * 1024;
  for (std::size_t taken = 0; !outputClosed_ && taken < kMostPerRound;) {
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count > 0) {
      vterm_input_write(terminal_, buffer.data(), static_cast<size_t>(count));
      taken += static_cast<std::size_t>(count);
    } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      return false;
    } else {
      outputClosed_ = true;  // EIO: every holder of the terminal's other side has gone
    }
  }
  return !outputClosed_;
}

void ChildTerminal::FlushInput() {
  while (!toChild_.empty() && master_ >= 0 && !outputClosed_) {
    const ssize_t count = write(master_, toChild_.data(), toChild_.size());
    if (count <= 0) return;  // full for now, or the child has gone
    toChild_.erase(0, static_cast<std::size_t>(count));
  }
}

bool ChildTerminal::Pump(int timeoutMs) {
  if (master_ < 0) return false;
  FlushInput();
  if (outputClosed_) {
    // Nothing more can come; don't spin while the child finishes.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs > 5 ? 5 : timeoutMs));
    return false;
  }
  pollfd watch{master_, POLLIN, 0};
  if (!toChild_.empty()) watch.events |= POLLOUT;
  const int ready = poll(&watch, 1, timeoutMs);
  if (ready <= 0) return false;
  FlushInput();
  if (watch.revents & (POLLIN | POLLHUP | POLLERR)) {
    ReadAvailable();
    return true;
  }
  return false;
}

void ChildTerminal::Reap(bool block) {
  if (pid_ <= 0 || ended_) return;
  int waitStatus = 0;
  const pid_t result = waitpid(pid_, &waitStatus, block ? 0 : WNOHANG);
  if (result == pid_) {
    ended_ = true;
    status_ = StatusOf(waitStatus);
  } else if (result < 0 && errno != EINTR) {
    ended_ = true;  // not our child any more; nothing to wait for
    status_ = 127;
  }
}

bool ChildTerminal::Running() {
  Reap(false);
  return pid_ > 0 && !ended_;
}

void ChildTerminal::SendKey(const std::string& key) {
  TypeKeyIntoTerminal(terminal_, key);
  FlushInput();
}

void ChildTerminal::EndGroup() {
  // The shell leads its own session and group (forkpty), and every process of the command line
  // is in it unless it moved out on purpose. Those that outlive the shell (in the background,
  // or ignoring the hang-up) would go on without a terminal after the editor left.
  if (pid_ <= 0 || kill(-pid_, 0) != 0) return;
  kill(-pid_, SIGHUP);
  kill(-pid_, SIGCONT);
  for (int i = 0; i < 50 && waitpid(-pid_, nullptr, WNOHANG) >= 0; ++i) {
    if (kill(-pid_, 0) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-pid_, SIGKILL);
  // Orphans come to us (the subreaper flag), so they can be waited for until none is left.
  for (int i = 0; i < 500 && waitpid(-pid_, nullptr, 0) > 0; ++i) {
  }
}

int ChildTerminal::Finish() {
  Reap(true);
  EndGroup();
  NoteChildGroup(0);
  // What the child wrote just before its end is still in the pseudo-terminal (bounded, in
  // case something it left behind goes on writing).
  for (int round = 0; master_ >= 0 && round < 64 && ReadAvailable(); ++round) {
  }
  return status_;
}

int ChildTerminal::HangUp() {
  if (pid_ <= 0) return status_;
  if (!Running()) return Finish();
  kill(-pid_, SIGHUP);
  kill(pid_, SIGHUP);
  kill(-pid_, SIGCONT);  // a stopped child (Ctrl-Z) must wake to take the hang-up
  for (int i = 0; i < 50 && Running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (Running()) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
  }
  return Finish();
}

void ChildTerminal::CopyTo(Screen& screen) const {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(terminalScreen_, VTermPos{row, column}, &cell);
      TextCell text;
      const std::uint32_t codePoint = cell.chars[0];
      if (codePoint == 0 || codePoint == static_cast<std::uint32_t>(-1)) {
        text.character = ' ';
      } else {
        const int mik = codePoint < 0x80 ? static_cast<int>(codePoint) : UnicodeToMik(codePoint);
        text.character = static_cast<unsigned char>(mik < 0 ? '?' : mik);
      }
      text.foreground = AdapterColour(terminalScreen_, cell.fg, 7);
      text.background = AdapterColour(terminalScreen_, cell.bg, 0);
      if (cell.attrs.bold && text.foreground < 8) text.foreground += 8;
      if (cell.attrs.reverse) std::swap(text.foreground, text.background);
      screen.SetTextCell(row + 1, column + 1, text);
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
  screen.SetTextCursor(cursor.row + 1, cursor.col + 1, cursorVisible_);
}

}  // namespace pellan
