#pragma once
// The window's picture: the 640 x 200 screen scaled to the window by nearest neighbour (each
// window pixel shows exactly one screen pixel, so lines stay crisp at any size), black bars
// around it. A window smaller than the picture (the minimum size is only a hint to the window
// manager) shares the screen pixels out among its pixels, and a window pixel is lit where any
// of its screen pixels is: nothing drawn is lost. Only what changed since the last picture is drawn again, and the caller learns
// which part of the window to show: the blinking cursor costs a small box, not a frame.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "editor/runtime/sdl/window_layout.h"

namespace pellan {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class ScaledPicture {
 public:
  // For each window column (row) inside the picture, the screen columns (rows) it shows:
  // first[i] up to end[i], both rising.
  struct Sources {
    std::vector<int> first, end;
  };

  // A new window size: the next Update draws everything.
  void Resize(int width, int height);
  // Takes the screen as RGB (640 x 200, three bytes a pixel, rows from the top) and draws
  // what differs from the last one; returns the window area drawn (empty: nothing changed).
  WindowRect Update(const std::vector<std::uint8_t>& rgb);

  // The screen pixel shown at a window pixel (the one a click there means); nothing on the
  // bars around the picture or outside the window.
  std::optional<std::pair<int, int>> ScreenPointAt(int windowX, int windowY) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const ScreenPlacement& Placement() const { return placement_; }
  // The window's pixels, 0x00RRGGBB, row after row.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  void Draw(int fromColumn, int toColumn, int fromRow, int toRow,
            const std::vector<std::uint8_t>& rgb);

  int width_ = 0, height_ = 0;
  ScreenPlacement placement_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint8_t> shown_;  // the RGB screen last drawn; empty: draw everything
  Sources columns_, rows_;
};

}  // namespace pellan
