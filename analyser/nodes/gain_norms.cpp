#include "analyser/nodes/gain_norms.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace korvel {
namespace {

constexpr double kTail = 1e-17;             // what the response may leave off, relative to 1
constexpr long kLongestResponse = 1L << 26;  // samples summed at most
constexpr double kUnitCircle = 1.0 - 1e-12;  // a pole this far out counts as on the circle

// The poles that no zero cancels: their largest radius and largest multiplicity.
struct Uncancelled {
  double radius = 0.0;
  int multiplicity = 0;
};

// A pole cancels where the numerator vanishes too, up to the rounding of both: the numerator
// sum_k b[k] p^-k against the size of its terms.
bool Cancelled(const NumericResults& numeric, std::complex<double> pole) {
  if (std::abs(pole) == 0.0) return false;
  std::complex<double> sum = 0.0;
  double size = 0.0;
  const std::complex<double> inverse = 1.0 / pole;
  for (std::size_t k = numeric.b.size(); k-- > 0;) {
    sum = sum * inverse + numeric.b[k];
    size = size * std::abs(inverse) + std::abs(numeric.b[k]);
  }
  return std::abs(sum) <= 1e-8 * size;
}

Uncancelled UncancelledPoles(const NumericResults& numeric) {
  Uncancelled found;
  for (const Root& pole : numeric.poles) {
    if (Cancelled(numeric, pole.value)) continue;
    found.radius = std::max(found.radius, std::abs(pole.value));
    found.multiplicity = std::max(found.multiplicity, pole.multiplicity);
  }
  return found;
}

// Samples after which the response is below kTail: a pole of radius r and multiplicity m
// decays as n^(m-1) r^n.
long ResponseLength(const NumericResults& numeric, const Uncancelled& poles) {
  const long taps = static_cast<long>(numeric.b.size() + numeric.a.size());
  if (poles.radius == 0.0) return taps;
  const double decay = -std::log(poles.radius);
  double n = std::log(1.0 / kTail) / decay;
  for (int pass = 0; pass < 3; ++pass) {  // n^(m-1) r^n = kTail, solved by iteration
    n = (std::log(1.0 / kTail) + (poles.multiplicity - 1) * std::log(std::max(n, 1.0))) / decay;
  }
  return std::min(kLongestResponse, taps + static_cast<long>(std::ceil(n)));
}

// |p(e^-jw)|^2 by Horner's rule, in real arithmetic: the grid evaluates it often.
double SquaredSize(const std::vector<double>& p, double omega) {
  const double c = std::cos(omega);
  const double s = -std::sin(omega);
  double re = 0.0;
  double im = 0.0;
  for (std::size_t k = p.size(); k-- > 0;) {
    const double next = re * c - im * s + p[k];
    im = re * s + im * c;
    re = next;
  }
  return re * re + im * im;
}

double SquaredMagnitude(const NumericResults& numeric, double omega) {
  return SquaredSize(numeric.b, omega) / SquaredSize(numeric.a, omega);
}

// The peak of |F| over 0..pi: a grid fine enough for the sharpest pole and for the lengths of
// both polynomials, then the best point refined by golden-section search between its
// neighbours. |A|^2 on the grid is kept in memo for the next function with the same a.
void FindPeak(const NumericResults& numeric, PeakGrids* memo, GainNorms& norms) {
  const double radius = numeric.largestPoleRadius;
  const double sharpest = radius < 1.0 ? 8.0 * M_PI / (1.0 - radius) : 65536.0;
  const double lengths = std::max(8.0 * static_cast<double>(numeric.a.size()),
                                  4.0 * static_cast<double>(numeric.b.size()));
  const int points = static_cast<int>(std::clamp(std::max(sharpest, lengths), 256.0, 65536.0));
  const double step = M_PI / points;
  std::vector<double> own;
  std::vector<double>* grid = &own;
  if (memo != nullptr) grid = &(*memo)[{points, numeric.a}];
  if (grid->empty()) {
    for (int k = 0; k <= points; ++k) grid->push_back(SquaredSize(numeric.a, k * step));
  }
  int best = 0;
  double peak = -1.0;
  for (int k = 0; k <= points; ++k) {
    const double value = SquaredSize(numeric.b, k * step) / (*grid)[k];
    if (value > peak) {
      peak = value;
      best = k;
    }
  }
  double low = std::max(0.0, (best - 1) * step);
  double high = std::min(M_PI, (best + 1) * step);
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  double left = high - golden * (high - low);
  double right = low + golden * (high - low);
  double atLeft = SquaredMagnitude(numeric, left);
  double atRight = SquaredMagnitude(numeric, right);
  for (int pass = 0; pass < 30; ++pass) {
    if (atLeft > atRight) {
      high = right;
      right = left;
      atRight = atLeft;
      left = high - golden * (high - low);
      atLeft = SquaredMagnitude(numeric, left);
    } else {
      low = left;
      left = right;
      atLeft = atRight;
      right = low + golden * (high - low);
      atRight = SquaredMagnitude(numeric, right);
    }
  }
  norms.linf = std::sqrt(peak);
  norms.peakFrequency = best * step;
  const double middle = (low + high) / 2;
  if (const double refined = SquaredMagnitude(numeric, middle); refined > peak) {
    norms.linf = std::sqrt(refined);
    norms.peakFrequency = middle;
  }
}

}  // namespace

GainNorms ComputeGainNorms(const NumericResults& numeric, PeakGrids* memo) {
  GainNorms norms;
  const Uncancelled poles = UncancelledPoles(numeric);
  if (poles.radius >= kUnitCircle) {
    const double infinite = std::numeric_limits<double>::infinity();
    norms.bounded = false;
    norms.l1 = norms.l2 = norms.linf = infinite;
    return norms;
  }
  // Summed as it runs: only the last a.size() samples are kept.
  const long length = ResponseLength(numeric, poles);
  const std::size_t order = numeric.a.size();
  std::vector<double> recent(order, 0.0);  // h[n - 1], h[n - 2], ... in a ring
  double squares = 0.0;
  for (long n = 0; n < length; ++n) {
    double value = n < static_cast<long>(numeric.b.size()) ? numeric.b[n] : 0.0;
    for (std::size_t k = 1; k < order && static_cast<long>(k) <= n; ++k) {
      value -= numeric.a[k] * recent[(n - k) % order];
    }
    if (order > 0) recent[n % order] = value;
    norms.l1 += std::abs(value);
    squares += value * value;
  }
  norms.l2 = std::sqrt(squares);
  FindPeak(numeric, memo, norms);
  return norms;
}

}  // namespace korvel
