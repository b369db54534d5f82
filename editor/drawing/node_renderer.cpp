// The node dot and its number, written right-aligned above and to the left of the node.
#include <charconv>

#include "editor/drawing/glyphs.h"
#include "editor/drawing/renderers.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {
namespace {

// A label that is a number below zero, or no number at all, gets no digits.
bool IsDrawableLabel(std::string_view label) {
  int value = 0;
  const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
  return error == std::errc() && value >= 0;
}

}  // namespace

void DrawNodeDot(DrawingTarget& screen, int x, int y, double s, int colour) {
  screen.LineOrBox(RoundPixel(x - 2 * s), RoundPixel(y - s), RoundPixel(x + 2 * s),
                   RoundPixel(y + s), colour, LineStyle::kFilledBox);
}

void DrawNode(DrawingTarget& screen, int x, int y, double s, std::string_view label, int colour) {
  DrawNodeDot(screen, x, y, s, colour);
  const int zoom = RoundPixel(2 * s);
  if (zoom >= 2) SetGlyphScale(screen, DigitGlyphScale(zoom));

  if (!IsDrawableLabel(label)) {
    screen.LineOrBox(RoundPixel(x - 39 * s), RoundPixel(y - 14 * s), RoundPixel(x - 11 * s),
                     RoundPixel(y - 6 * s), 0, LineStyle::kFilledBox);
    return;
  }
  if (zoom < 2) return;  // too small to read at zoom 1
  const int length = static_cast<int>(label.size());
  for (int i = 0; i < length; ++i) {
    const char c = label[i];
    if (c < '0' || c > '9') continue;  // a sign has no glyph
    const int gx = RoundPixel(x - 15 * s - 7 * s * (length - 1 - i));
    DrawGlyph(screen, gx, RoundPixel(y - 10 * s), digitGlyphs[c - '0']);
  }
}

}  // namespace pellan
