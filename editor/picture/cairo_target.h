#pragma once
// The renderers' drawing on a cairo context: every stroke, arc and glyph of the screen as a
// path, in black on white, mapped from screen pixels to the picture's own units.
#include <cairo.h>

#include "editor/runtime/drawing_target.h"
#include "editor/runtime/move_string.h"

namespace pellan {

// Screen pixel (x, y) has its centre at ((x + 0.5) * unitX, (y + 0.5) * unitY).
struct PictureMapping {
  double unitX = 1, unitY = 1;
  double lineWidth = 1;  // in the picture's units, the same across and along
  double labelSize = 8;  // height of the label font, in the picture's units
};

class CairoTarget : public DrawingTarget {
 public:
  CairoTarget(cairo_t* context, const PictureMapping& mapping);

  void LineOrBox(int x1, int y1, int x2, int y2, int colour,
                 LineStyle style = LineStyle::kLine) override;
  void PlotPixel(int x, int y, int colour) override;
  void DrawArc(double cx, double cy, double r, int colour, double start, double end,
               double aspect) override;
  void DrawMoveString(std::string_view commands) override;
  void DrawLabel(int x, int y, std::string_view text, bool vertical) override;

 private:
  double X(double x) const { return (x + 0.5) * mapping_.unitX; }
  double Y(double y) const { return (y + 0.5) * mapping_.unitY; }
  void SetColour(int colour);
  void Stroke(int colour);

  cairo_t* context_;
  PictureMapping mapping_;
  MoveStringPen pen_;
};

}  // namespace pellan
