#pragma once
// Test support: an editor over the headless backend, and questions about the pixels drawn.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/headless/headless_test_support.h"
#include "editor/runtime/runtime.h"
#include "editor/runtime/screen.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/state/editor.h"

namespace pellan::testing {

struct TestEditor : HeadlessRig {
  Editor editor{runtime};
};

// The smallest rectangle holding every set pixel of a region; empty when none is set.
struct PixelBounds {
  int left = 0, top = 0, right = -1, bottom = -1;
  int count = 0;
  bool Empty() const { return count == 0; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

inline PixelBounds BoundsOfSetPixels(const Screen& screen, int x1, int y1, int x2, int y2) {
  PixelBounds b;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.Pixel(x, y) == 0) continue;
      if (b.count == 0) {
        b.left = b.right = x;
        b.top = b.bottom = y;
      }
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      ++b.count;
    }
  }
  return b;
}

inline PixelBounds BoundsOfSetPixels(const Screen& screen) {
  return BoundsOfSetPixels(screen, 0, 0, Screen::kWidth - 1, Screen::kHeight - 1);
}

inline int CountSetPixels(const Screen& screen, int x1, int y1, int x2, int y2) {
  return BoundsOfSetPixels(screen, x1, y1, x2, y2).count;
}

// Every pixel of the screen, row by row, to compare whole pictures.
inline std::vector<int> AllPixels(const Screen& screen) {
  std::vector<int> pixels;
  pixels.reserve(Screen::kWidth * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) pixels.push_back(screen.Pixel(x, y));
  }
  return pixels;
}

inline void PutNode(SchematicGrid& grid, int column, int row, int number) {
  grid.At(row, column).replace(0, 4, FormatNodeNumber(number));
}

inline void PutElement(SchematicGrid& grid, int column, int row, Direction dir, char letter) {
  SetField(grid.At(row, column), dir, std::string(1, letter));
}

// A blank graphics screen clipped to the drawing area, as the renderers find it.
inline void ClearToDrawingArea(Screen& screen) {
  screen.SetScreenMode(2);
  screen.SetViewport(1, 1, 638, 174);
}

}  // namespace pellan::testing
