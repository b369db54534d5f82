// Plain lines and bypass lines, each with the arrowhead of the signal direction.
#include <numbers>

#include "editor/drawing/renderers.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {
namespace {

constexpr double kBypassAspect = 5.0 / 11.0;
constexpr double kHopRadius = 8;  // horizontal radius of the hop, in scale units

}  // namespace

void DrawLine(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour) {
  const ElementFrame frame(screen, x, y, s, dir, colour);
  const double cell = frame.Vertical() ? 20 : 50;
  frame.Line(0, 0, cell, 0);
  if (frame.Vertical()) {
    frame.Arrowhead(9, 11);
  } else {
    frame.Arrowhead(22, 28);
  }
}

void DrawBypass(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour) {
  const ElementFrame frame(screen, x, y, s, dir, colour);
  const double cell = frame.Vertical() ? 20 : 50;
  // Along a vertical line the hop is the ellipse's short axis, along a horizontal one its long.
  const double halfHop = frame.Vertical() ? kHopRadius * kBypassAspect : kHopRadius;
  frame.Line(0, 0, cell - halfHop, 0);
  frame.Line(cell + halfHop, 0, 2 * cell, 0);

  // Counter-clockwise from start to end: the half of the ellipse on the signal's right.
  constexpr double pi = std::numbers::pi;
  double start = 0, end = 0;
  switch (dir) {
    case Direction::kUp: start = 3 * pi / 2, end = pi / 2; break;
    case Direction::kDown: start = pi / 2, end = 3 * pi / 2; break;
    case Direction::kLeft: start = 0, end = pi; break;
    case Direction::kRight: start = pi, end = 0; break;
  }
  screen.DrawArc(frame.X(cell, 0), frame.Y(cell, 0), kHopRadius * s, colour, start, end,
                 kBypassAspect);

  if (frame.Vertical()) {
    frame.Arrowhead(9, 11);
    frame.Arrowhead(29, 31);
  } else {
    frame.Arrowhead(22, 28);
    frame.Arrowhead(72, 78);
  }
}

}  // namespace pellan
