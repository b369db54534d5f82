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

// The size to open the window at on a desktop with this much usable room: the remembered size
// while the room holds it, else the initial window for the room (a size remembered from a
// larger screen would put the window's status row off this one).
WindowSize OpeningWindowSize(std::optional<WindowSize> remembered, int usableWidth,
                             int usableHeight);

// Writes the size, making the folder when needed; false with a message in error otherwise.
bool SaveWindowSize(const std::string& path, WindowSize size, std::string& error);

}  // namespace pellan
