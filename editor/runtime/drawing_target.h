#pragma once
// What the renderers draw on: the screen's bitmap, or a vector picture of the same drawing.
// Coordinates are the screen's pixel coordinates; colour 0 is the background, 1 the ink.
#include <string_view>

namespace pellan {

enum class LineStyle { kLine, kBox, kFilledBox };

class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;

  // Each moves the pen to its end point (an arc's pen goes to its centre).
  virtual void LineOrBox(int x1, int y1, int x2, int y2, int colour,
                         LineStyle style = LineStyle::kLine) = 0;
  virtual void PlotPixel(int x, int y, int colour) = 0;
  // Elliptic arc; angles in radians counter-clockwise from +x, up the screen positive;
  // aspect = vertical radius / horizontal radius.
  virtual void DrawArc(double cx, double cy, double r, int colour, double start, double end,
                       double aspect) = 0;
  // The pen's command language, from the pen position.
  virtual void DrawMoveString(std::string_view commands) = 0;
  // A line of ASCII text in the ink colour, centred on (x, y) along its reading direction and
  // hanging from it: below y with its top edge on y, or, when `vertical`, turned a quarter
  // clockwise (reading downward) to the right of x with its bottom edge on x.
  virtual void DrawLabel(int x, int y, std::string_view text, bool vertical) = 0;
};

}  // namespace pellan
