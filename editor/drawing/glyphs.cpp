/*
 * Turns a zoom or scale into the pen's S command and runs glyph strings; DrawGlyph sets no scale
 * itself, so SetGlyphScale has to come first.
 */
#include "editor/drawing/glyphs.h"

#include <cmath>
#include <string>

namespace pellan {

int DigitGlyphScale(int zoom) { return 1 + static_cast<int>(4 * std::log2(zoom)); }

int DelayGlyphScale(double scale) { return 1 + static_cast<int>(4 * scale); }

void SetGlyphScale(DrawingTarget& screen, int penScale) {
  screen.DrawMoveString("S" + std::to_string(penScale));
}

void DrawGlyph(DrawingTarget& screen, int x, int y, std::string_view glyph) {
  screen.PlotPixel(x, y, 0);
  screen.DrawMoveString(glyph);
}

}  // namespace pellan
