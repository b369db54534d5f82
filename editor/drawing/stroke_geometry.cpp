/*
 * Maps positions along and across a signal to screen pixels, so that a renderer can describe an
 * element once for all four directions. The constructor reduces the direction to an axis and a
 * sign, X and Y apply them with the scale, and the stroke methods round the results just before
 * drawing.
 */
#include "editor/drawing/stroke_geometry.h"

#include <cmath>

namespace pellan {

int RoundPixel(double value) {
  // The default floating-point rounding mode is to nearest with ties to even.
  return static_cast<int>(std::nearbyint(value));
}

ElementFrame::ElementFrame(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour)
    : screen_(screen),
      x_(x),
      y_(y),
      s_(s),
      vertical_(dir == Direction::kUp || dir == Direction::kDown),
      sign_(dir == Direction::kUp || dir == Direction::kLeft ? -1.0 : 1.0),
      colour_(colour) {}

// Only the distance along the signal is mirrored by the sign. Across keeps its screen side, so
// positive is right or down even for up and left.
double ElementFrame::X(double along, double across) const {
  return vertical_ ? x_ + across * s_ : x_ + along * s_ * sign_;
}

double ElementFrame::Y(double along, double across) const {
  return vertical_ ? y_ + along * s_ * sign_ : y_ + across * s_;
}

void ElementFrame::Line(double along1, double across1, double along2, double across2) const {
  screen_.LineOrBox(RoundPixel(X(along1, across1)), RoundPixel(Y(along1, across1)),
                    RoundPixel(X(along2, across2)), RoundPixel(Y(along2, across2)), colour_);
}

void ElementFrame::Box(double along1, double across1, double along2, double across2) const {
  screen_.LineOrBox(RoundPixel(X(along1, across1)), RoundPixel(Y(along1, across1)),
                    RoundPixel(X(along2, across2)), RoundPixel(Y(along2, across2)), colour_,
                    LineStyle::kBox);
}

// The barbs lie at equal distances on both sides of the shaft, so the unmirrored across axis makes
// no difference here.
void ElementFrame::Arrowhead(double back, double tip) const {
  Line(back, -2, tip, 0);
  Line(back, 2, tip, 0);
}

}  // namespace pellan
