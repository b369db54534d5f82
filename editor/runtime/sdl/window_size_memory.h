#pragma once
// The one thing the editor remembers between runs: the size its window had when it ended,
// in a small file of the user's state folder ($XDG_STATE_HOME/pellan/window-size, or
// ~/.local/state/pellan/window-size), holding "WIDTH HEIGHT".
#include <optional>
#include <string>

namespace pellan {

struct WindowSize {
  int width = 0, height = 0;
};

// The file's path from the environment; empty when neither XDG_STATE_HOME nor HOME is set.
std::string WindowSizeFile();

// The remembered size; nothing when the file is missing, unreadable or holds no sensible
// size (below the minimum window or beyond 16384 pixels).
std::optional<WindowSize> LoadWindowSize(const std::string& path);

// Writes the size, making the folder when needed; false with a message in error otherwise.
bool SaveWindowSize(const std::string& path, WindowSize size, std::string& error);

}  // namespace pellan
