#pragma once
// Boxes of box-drawing characters at text positions, with an optional title bar.
#include <string_view>

#include "editor/runtime/screen.h"
#include "editor/ui/video_info.h"

namespace pellan {

inline constexpr int kBoxSingle = 1, kBoxDouble = 2, kBoxShaded = 3, kBoxSolid = 4;
inline constexpr int kBoxEffectNone = 0, kBoxEffectMargin = 1, kBoxEffectShadow = 2;

// The box's left border is at column - 1 and it spans templateLength + 1 columns (inner width
// templateLength - 1). Without a title the top border is on `row`; with one the top border is
// on row - 2, the title (written unchanged: the caller makes it inner-width long) on row - 1
// and the line under it on `row`. Then `height` side rows and the bottom border. The margin
// and shadow effects work in the text modes only; `video` is the caller's VideoInfo. Parts
// outside the screen are not drawn. The text cursor is left below the box.
void DrawBox(Screen& screen, const VideoState& video, std::string_view title, int column, int row,
             int height, int templateLength, int style, int effect, int colour);

// Prints the part of a MIK text that falls on the screen, starting at (row, column).
void PrintClipped(Screen& screen, int row, int column, std::string_view text);

}  // namespace pellan
