// The input and output markers: double arrowheads into and out of the node.
#include "editor/drawing/renderers.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {

void DrawInput(DrawingTarget& screen, int x, int y, double s) {
  // Measured from the grid point to the left, where the signal comes from.
  const ElementFrame frame(screen, x, y, s, Direction::kLeft, 1);
  frame.Line(20, 0, 0, 0);
  frame.Line(30, 2, 25, 0);
  frame.Line(30, -2, 25, 0);
  frame.Line(25, 2, 20, 0);
  frame.Line(25, -2, 20, 0);
}

void DrawOutput(DrawingTarget& screen, int x, int y, double s) {
  const ElementFrame frame(screen, x, y, s, Direction::kRight, 1);
  frame.Line(0, 0, 25, 0);
  frame.Line(20, 2, 25, 0);
  frame.Line(20, -2, 25, 0);
  frame.Line(25, 2, 30, 0);
  frame.Line(25, -2, 30, 0);
}

}  // namespace pellan
