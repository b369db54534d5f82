#pragma once
// The largest value of a function of the frequency over a band: found on a grid, then refined
// by golden-section search around the best grid point.
#include <cmath>
#include <functional>

namespace korvel {

struct ResponsePeak {
  double value = 0.0;  // may be infinite
  double omega = 0.0;  // radians per sample
};

inline ResponsePeak LargestOver(const std::function<double(double)>& f, double low, double high,
                                int points = 2048) {
  ResponsePeak best{-INFINITY, low};
  const double step = (high - low) / points;
  for (int i = 0; i <= points; ++i) {
    const double omega = i == points ? high : low + step * i;
    const double value = f(omega);
    if (value > best.value || (std::isnan(best.value) && !std::isnan(value))) best = {value, omega};
  }
  if (!std::isfinite(best.value) || step <= 0.0) return best;
  // The peak lies within a step of the best grid point, where f has one maximum.
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = std::max(low, best.omega - step);
  double b = std::min(high, best.omega + step);
  for (int i = 0; i < 60 && b - a > 1e-14; ++i) {
    const double left = b - ratio * (b - a);
    const double right = a + ratio * (b - a);
    if (f(left) > f(right)) {
      b = right;
    } else {
      a = left;
    }
  }
  const double middle = (a + b) / 2;
  const double refined = f(middle);
  // Only a true rise moves the peak off the grid (not the rounding noise of a flat top).
  if (refined > best.value * (1 + 1e-12)) best = {refined, middle};
  return best;
}

}  // namespace korvel
