#pragma once
// The pen's command language (U D L R E F G H with counts, B and N prefixes, M, S, C), run
// against a pen state; every drawn stroke goes to a callback, so the bitmap screen and a
// vector picture read the same strokes from the same strings.
#include <functional>
#include <string_view>

namespace pellan {

struct MoveStringPen {
  int x = 0, y = 0;
  int scale = 4;   // S: a movement of k units covers FIX(k * scale / 4) pixels
  int colour = 1;  // C: colour of the strokes
};

using StrokeSink = std::function<void(int x1, int y1, int x2, int y2, int colour)>;

// A scale outside 1..255, an unknown command or a coordinate beyond the 16-bit plane is a
// RuntimeError; the strokes before it have been drawn.
void RunMoveString(std::string_view commands, MoveStringPen& pen, const StrokeSink& stroke);

}  // namespace pellan
