#pragma once
// What the display reports about its current mode: the mode number, text columns, the
// text-screen segment and, for the graphics modes, the pixel width and depth.
#include "editor/runtime/screen.h"

namespace pellan {

inline constexpr int kColourTextSegment = 0xB800;
inline constexpr int kVgaSegment = 0xA000;

struct VideoState {
  int mode = 0;
  int columns = 0;
  int textSegment = 0;   // left 0 for modes outside 0..6 and 13..16
  int pixelWidth = 0;    // 320 for modes 4 and 5, 640 for 6, else 0
  int bitsPerPixel = 0;  // 2 for modes 4 and 5, 1 for 6, else 0
};

// The table of a mode number and its column count.
VideoState VideoStateOfMode(int mode, int columns);

// Our screen answers as the colour adapter did: the 640 x 200 graphics mode is mode 6, the text
// mode is mode 3; both have 80 columns.
VideoState VideoInfo(const Screen& screen);

inline bool IsTextMode(const VideoState& video) { return video.mode >= 0 && video.mode <= 3; }
inline bool IsGraphicsMode(const VideoState& video) { return video.mode >= 4 && video.mode <= 6; }

}  // namespace pellan
