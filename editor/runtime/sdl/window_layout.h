#pragma once
// Where the 640 x 200 screen goes in the window. The original display showed it at 4:3, so
// the picture fills the largest 4:3 rectangle the window holds, centred, with black bars only
// where the window's shape differs. At the smallest window, 640 x 480, every pixel row of the
// picture still gets two or three window rows.
namespace pellan {

struct ScreenPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr int kMinimumWindowWidth = 640;
inline constexpr int kMinimumWindowHeight = 480;

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight);

// The window to open on a desktop with this much usable room: the largest 4:3 window that
// fits, even below the minimum window (which is then too large for the desktop: the status
// row, where every question appears, would be off the screen). The minimum window when the
// room is unknown (not positive).
ScreenPlacement InitialWindow(int usableWidth, int usableHeight);

}  // namespace pellan
