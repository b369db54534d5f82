#pragma once
// Element geometry in real arithmetic: positions measured along an element's direction and
// across it, in units of the drawing scale, rounded to whole pixels (halves to even) only
// when a stroke is drawn.
#include "editor/runtime/drawing_target.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {

// Nearest pixel, halves to the even neighbour.
int RoundPixel(double value);

class ElementFrame {
 public:
  // (x, y) is the grid point the element starts from, s the scale, dir the way it leaves.
  ElementFrame(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour);

  bool Vertical() const { return vertical_; }
  // Screen position of the point `along` units from the grid point in the element's direction
  // and `across` units to the side (towards +x for a vertical element, +y for a horizontal one).
  double X(double along, double across) const;
  double Y(double along, double across) const;

  void Line(double along1, double across1, double along2, double across2) const;
  void Box(double along1, double across1, double along2, double across2) const;
  // The two strokes of an arrowhead whose barbs start at `back` and meet at `tip` on the axis.
  void Arrowhead(double back, double tip) const;

 private:
  DrawingTarget& screen_;
  double x_, y_, s_;
  bool vertical_;
  double sign_;  // -1 for Up and Left, +1 for Down and Right
  int colour_;
};

}  // namespace pellan
