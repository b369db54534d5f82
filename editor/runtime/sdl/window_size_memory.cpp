/*
 * Stores the window's size as two decimal numbers in a per-user file and decides whether a
 * remembered size still suits the desktop. WindowSizeFile returns an empty path when the
 * environment names no folder, and loading and saving both give up on it before touching the disk.
 * Sizes are checked on loading, not on saving.
 */
#include "editor/runtime/sdl/window_size_memory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor/runtime/sdl/window_layout.h"

namespace pellan {

namespace {
constexpr int kLargestSide = 16384;
}  // namespace

std::string WindowSizeFile() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute XDG_STATE_HOME counts, as the XDG rules say.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/pellan/window-size";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/pellan/window-size";
  return {};
}

std::optional<WindowSize> LoadWindowSize(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path);
  WindowSize size;
  std::string rest;
  // A third token spoils the file, so "800 600 7" is refused, while a trailing newline is
  // accepted.
  if (!(in >> size.width >> size.height) || (in >> rest)) return std::nullopt;
  if (size.width < kMinimumWindowWidth || size.height < kMinimumWindowHeight ||
      size.width > kLargestSide || size.height > kLargestSide) {
    return std::nullopt;
  }
  return size;
}

WindowSize OpeningWindowSize(std::optional<WindowSize> remembered, int usableWidth,
                             int usableHeight) {
  if (remembered && remembered->width <= usableWidth && remembered->height <= usableHeight) {
    return *remembered;
  }
  const ScreenPlacement initial = InitialWindow(usableWidth, usableHeight);
  return {initial.width, initial.height};
}

bool SaveWindowSize(const std::string& path, WindowSize size, std::string& error) {
  if (path.empty()) {
    error = "no state folder (neither XDG_STATE_HOME nor HOME is set)";
    return false;
  }
  std::error_code fault;
  // A folder that cannot be made shows up as a failed open below, so fault is not examined.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), fault);
  std::ofstream out(path, std::ios::trunc);
  if (out) out << size.width << ' ' << size.height << '\n';
  // Closing flushes the buffered text, so a late write failure still reaches the check below.
  out.close();
  if (!out) {
    error = "cannot write " + path + " (" + std::strerror(errno != 0 ? errno : EIO) + ")";
    return false;
  }
  return true;
}

}  // namespace pellan
