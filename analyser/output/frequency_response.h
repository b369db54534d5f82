#pragma once
// The response of b/a on the unit circle, sampled from 0 to pi (or where asked), as the plots
// show it.
#include <vector>

namespace korvel {

struct SampledResponse {
  std::vector<double> omega;         // radians per sample
  std::vector<double> magnitudeDb;   // -inf where the response is zero
  // NaN (left out) where the circle passes through a zero or pole, or so near one that the
  // value would be rounding noise.
  std::vector<double> phaseDegrees;  // unwrapped across the gaps
  std::vector<double> groupDelay;    // samples
};

SampledResponse SampleResponse(const std::vector<double>& b, const std::vector<double>& a,
                               int points);
// The same at the given frequencies (radians per sample, ascending).
SampledResponse SampleResponseAt(const std::vector<double>& b, const std::vector<double>& a,
                                 const std::vector<double>& omegas);

// Adds multiples of 360 so that no step between neighbours exceeds 180 degrees; NaN values are
// left out and the step is taken across them.
void UnwrapDegrees(std::vector<double>& phase);

}  // namespace korvel
