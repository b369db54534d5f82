#pragma once
// Node-number digits and the letter T of a delay, as move-strings of the pen so that they
// grow with the zoom. Each glyph starts at its reference point: the digits lie in x -3..+3,
// y -3..+4 around it, the T stands on it (x -4..+4, y -5..0).
#include <array>
#include <string_view>

#include "editor/runtime/drawing_target.h"

namespace pellan {

inline constexpr std::array<std::string_view, 10> digitGlyphs = {
    "BM-3,0UEERRFFDDDGGLLHHUU",
    "DDDDLRRLUUUUUUUGG",
    "BFBFBFDLLLLLEEEEEUHLLLG",
    "BHBHURRRRRGGFFDDGLLLH",
    "BDBDBLLLUEEUUBRBRBRDDDDDDDLRRLUURLLLLL",
    "BEBEBRULLLLLDDDRRRRFDDGLLLH",
    "BUBUBUBRGGGGDDFRRRREUUHLLLL",
    "BUBUBUBLBLBLRRRRRRDGGGGGD",
    "BUBUBULLGDFRRRREUHLLBDBDBDLLGDDFRRRREUUHLL",
    "BDBDBDBDBLEEEEUUHLLLLGDDFRRRR",
};

inline constexpr std::string_view kDelayGlyph = "UUUUULLLLRRRRRRRR";

// Pen scale of the node digits, for zoom >= 2: 5, 9, 13 at zoom 2, 4, 8 (1, 2, 3 pixels a unit).
int DigitGlyphScale(int zoom);
// Pen scale of the T, for scale >= 1: 5, 9, 17 at scale 1, 2, 4.
int DelayGlyphScale(double scale);

void SetGlyphScale(DrawingTarget& screen, int penScale);
// Places the pen on the reference point with a background pixel (which draws nothing visible
// on an empty spot) and runs the glyph in the foreground colour.
void DrawGlyph(DrawingTarget& screen, int x, int y, std::string_view glyph);

}  // namespace pellan
