#include "analyser/output/frequency_response.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <numbers>

namespace korvel {
namespace {

// A delay whose rounding error may exceed this (in samples, or relative to a delay above one
// sample) is not drawn: there the circle passes through a zero or pole, or too near one for
// double precision.
constexpr double kDelayTolerance = 1e-6;

// C = Σ c_k w^k and W = Σ k c_k w^k at a point w of the unit circle, with bounds of the
// rounding error of Horner's scheme for both.
struct CircleValue {
  std::complex<double> value;
  std::complex<double> weighted;
  double valueError = 0.0;
  double weightedError = 0.0;
};

CircleValue Evaluate(const std::vector<double>& c, std::complex<double> w) {
  CircleValue v;
  double sum = 0.0;
  double weightedSum = 0.0;
  for (std::size_t k = c.size(); k-- > 0;) {
    v.value = v.value * w + c[k];
    v.weighted = v.weighted * w + static_cast<double>(k) * c[k];
    sum += std::abs(c[k]);
    weightedSum += static_cast<double>(k) * std::abs(c[k]);
  }
  // About two roundings of a complex product and sum a step, each at most 2 eps.
  const double rounding = 4.0 * static_cast<double>(c.size() + 1) * DBL_EPSILON;
  v.valueError = rounding * sum;
  v.weightedError = rounding * weightedSum;
  return v;
}

// -d(arg C)/d omega = Re(W / C) with w = e^{-j omega}; `error` bounds its rounding error,
// infinite where C is numerically 0.
double DelayOf(const CircleValue& v, double& error) {
  const double size = std::abs(v.value);
  const std::complex<double> ratio = v.weighted / v.value;
  error = size > v.valueError
              ? (v.weightedError + std::abs(ratio) * v.valueError) / (size - v.valueError)
              : INFINITY;
  return ratio.real();
}

}  // namespace

void UnwrapDegrees(std::vector<double>& phase) {
  double offset = 0.0;
  double previous = NAN;  // the last value that is not left out
  for (double& p : phase) {
    if (std::isnan(p)) continue;
    if (!std::isnan(previous)) offset -= 360.0 * std::round((p + offset - previous) / 360.0);
    p += offset;
    previous = p;
  }
}

SampledResponse SampleResponse(const std::vector<double>& b, const std::vector<double>& a,
                               int points) {
  std::vector<double> omegas;
  for (int i = 0; i < points; ++i) omegas.push_back(std::numbers::pi * i / (points - 1));
  return SampleResponseAt(b, a, omegas);
}

SampledResponse SampleResponseAt(const std::vector<double>& b, const std::vector<double>& a,
                                 const std::vector<double>& omegas) {
  SampledResponse response;
  for (const double omega : omegas) {
    const std::complex<double> w = std::polar(1.0, -omega);
    const CircleValue numerator = Evaluate(b, w);
    const CircleValue denominator = Evaluate(a, w);
    const std::complex<double> h = numerator.value / denominator.value;
    double numeratorError = 0.0;
    double denominatorError = 0.0;
    const double delay = DelayOf(numerator, numeratorError) - DelayOf(denominator, denominatorError);
    // On a zero or pole of the circle neither the phase nor the delay has a value.
    const bool singular = !std::isfinite(delay) ||
                          !(numeratorError + denominatorError <=
                            kDelayTolerance * std::max(1.0, std::abs(delay)));
    response.omega.push_back(omega);
    response.magnitudeDb.push_back(20.0 * std::log10(std::abs(h)));
    response.phaseDegrees.push_back(singular ? NAN : std::arg(h) * 180.0 / std::numbers::pi);
    response.groupDelay.push_back(singular ? NAN : delay);
  }
  UnwrapDegrees(response.phaseDegrees);
  return response;
}

}  // namespace korvel
