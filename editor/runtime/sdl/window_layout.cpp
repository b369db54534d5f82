#include "editor/runtime/sdl/window_layout.h"

#include <algorithm>
#include <cmath>

#include "editor/runtime/screen.h"

namespace pellan {

namespace {
constexpr double kPixelAspect = 2.4;  // 4:3 picture of 640 x 200 pixels

int LargestScale(int width, int height) {
  int k = 0;
  while (Screen::kWidth * (k + 1) <= width && Screen::kHeight * VerticalScale(k + 1) <= height) ++k;
  return k;
}
}  // namespace

int VerticalScale(int horizontalScale) {
  return static_cast<int>(std::lround(horizontalScale * kPixelAspect));
}

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight) {
  ScreenPlacement placement;
  const int k = LargestScale(windowWidth, windowHeight);
  if (k > 0) {
    placement.width = Screen::kWidth * k;
    placement.height = Screen::kHeight * VerticalScale(k);
  } else {
    placement.width = std::max(1, std::min(windowWidth, windowHeight * 4 / 3));
    placement.height = std::max(1, placement.width * 3 / 4);
  }
  placement.x = (windowWidth - placement.width) / 2;
  placement.y = (windowHeight - placement.height) / 2;
  return placement;
}

ScreenPlacement InitialWindow(int usableWidth, int usableHeight) {
  const int k = std::max(1, LargestScale(usableWidth, usableHeight));
  return {0, 0, Screen::kWidth * k, Screen::kHeight * VerticalScale(k)};
}

}  // namespace pellan
