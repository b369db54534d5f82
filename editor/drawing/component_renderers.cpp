// Delays (a box with a T) and multipliers (a triangle pointing with the signal).
#include "editor/drawing/glyphs.h"
#include "editor/drawing/renderers.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {
namespace {

// Where the body of a component starts and ends along its direction; the leads join it to
// the grid point and to the neighbour's.
struct ComponentSpan {
  double bodyStart, bodyEnd, cell;
};

ComponentSpan SpanOf(const ElementFrame& frame) {
  return frame.Vertical() ? ComponentSpan{5, 15, 20} : ComponentSpan{15, 35, 50};
}

}  // namespace

void DrawDelay(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour) {
  if (s >= 1) SetGlyphScale(screen, DelayGlyphScale(s));
  const ElementFrame frame(screen, x, y, s, dir, colour);
  const ComponentSpan span = SpanOf(frame);
  frame.Line(0, 0, span.bodyStart, 0);
  if (frame.Vertical()) {
    frame.Box(span.bodyStart, -10, span.bodyEnd, 10);
  } else {
    frame.Box(span.bodyStart, 5, span.bodyEnd, -5);
  }
  frame.Line(span.bodyEnd, 0, span.cell, 0);

  // At zoom 1 the box is too small for its T. The pen-placing pixel is left out there too:
  // with no glyph to follow it would only punch a hole where a vertical box meets its lead.
  if (s < 1) return;
  // The T stands upright in every direction, so its foot sits low in the box.
  double along = 25, across = 3;
  if (dir == Direction::kUp) along = 7, across = 0;
  if (dir == Direction::kDown) along = 13, across = 0;
  DrawGlyph(screen, RoundPixel(frame.X(along, across)), RoundPixel(frame.Y(along, across)),
            kDelayGlyph);
}

void DrawMultiplier(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour) {
  const ElementFrame frame(screen, x, y, s, dir, colour);
  const ComponentSpan span = SpanOf(frame);
  const double baseCorner = frame.Vertical() ? -10 : 5;  // across, where the base starts
  frame.Line(0, 0, span.bodyStart, 0);
  frame.Line(span.bodyStart, baseCorner, span.bodyStart, -baseCorner);
  frame.Line(span.bodyStart, baseCorner, span.bodyEnd, 0);
  frame.Line(span.bodyStart, -baseCorner, span.bodyEnd, 0);
  frame.Line(span.bodyEnd, 0, span.cell, 0);
}

}  // namespace pellan
