#include "analyser/output/frequency_response.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "analyser/output/numeric_results.h"

namespace korvel {
namespace {

// -d(arg C(w))/d omega of C = sum c_k w^k with w = e^{-j omega}: Re(sum k c_k w^k / C).
double DelayOf(const std::vector<double>& c, std::complex<double> w) {
  std::complex<double> value = 0.0;
  std::complex<double> weighted = 0.0;
  for (std::size_t k = c.size(); k-- > 0;) {
    value = value * w + c[k];
    weighted = weighted * w + static_cast<double>(k) * c[k];
  }
  return (weighted / value).real();
}

}  // namespace

void UnwrapDegrees(std::vector<double>& phase) {
  double offset = 0.0;
  for (std::size_t i = 1; i < phase.size(); ++i) {
    const double step = phase[i] + offset - phase[i - 1];
    offset -= 360.0 * std::round(step / 360.0);
    phase[i] += offset;
  }
}

SampledResponse SampleResponse(const std::vector<double>& b, const std::vector<double>& a,
                               int points) {
  SampledResponse response;
  for (int i = 0; i < points; ++i) {
    const double omega = std::numbers::pi * i / (points - 1);
    const std::complex<double> h = FrequencyResponse(b, a, omega);
    const std::complex<double> w = std::polar(1.0, -omega);
    response.omega.push_back(omega);
    response.magnitudeDb.push_back(20.0 * std::log10(std::abs(h)));
    // A zero on the circle has no phase of its own: the curve goes on level there.
    const bool phaseless = !(std::abs(h) > 0.0) || !std::isfinite(std::abs(h));
    response.phaseDegrees.push_back(phaseless && i > 0 ? response.phaseDegrees.back()
                                                       : std::arg(h) * 180.0 / std::numbers::pi);
    response.groupDelay.push_back(DelayOf(b, w) - DelayOf(a, w));
  }
  UnwrapDegrees(response.phaseDegrees);
  return response;
}

}  // namespace korvel
