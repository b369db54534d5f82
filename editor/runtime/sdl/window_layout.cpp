#include "editor/runtime/sdl/window_layout.h"

#include <algorithm>

namespace pellan {

namespace {
// The largest width x height of shape 4:3 inside the room (at least 1 x 1).
ScreenPlacement FourByThree(int width, int height) {
  ScreenPlacement p;
  if (static_cast<long long>(height) * 4 <= static_cast<long long>(width) * 3) {
    p.height = height;  // wider than 4:3: bars left and right
    // The + 1 rounds to the nearest pixel: 1920 x 1040 gives 4161 / 3 = 1387.
    p.width = static_cast<int>((height * 4LL + 1) / 3);
  } else {
    p.width = width;
    p.height = static_cast<int>((width * 3LL + 2) / 4);
  }
  p.width = std::max(1, std::min(p.width, width));
  p.height = std::max(1, std::min(p.height, height));
  return p;
}
}  // namespace

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight) {
  ScreenPlacement placement = FourByThree(windowWidth, windowHeight);
  placement.x = std::max(0, (windowWidth - placement.width) / 2);
  placement.y = std::max(0, (windowHeight - placement.height) / 2);
  return placement;
}

ScreenPlacement InitialWindow(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) {
    return {0, 0, kMinimumWindowWidth, kMinimumWindowHeight};  // a desktop that tells nothing
  }
  return FourByThree(usableWidth, usableHeight);
}

}  // namespace pellan
