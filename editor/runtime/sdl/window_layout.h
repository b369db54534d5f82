#pragma once
// Where the 640 x 200 screen goes in the window. The original display showed it at 4:3, so a
// pixel is 2.4 times taller than wide. To stay crisp the screen is scaled by whole numbers:
// k horizontally and round(2.4 k) vertically (k = 1: 640 x 400, 2: 1280 x 1000,
// 3: 1920 x 1400), the largest k that fits, centred with black bars. A window smaller than
// 640 x 400 gets the 4:3 shape fitted as it comes.
namespace pellan {

struct ScreenPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};

int VerticalScale(int horizontalScale);

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight);

// The window to open on a desktop with this much usable room: the screen at the largest
// whole scale that fits (at least scale 1).
ScreenPlacement InitialWindow(int usableWidth, int usableHeight);

}  // namespace pellan
