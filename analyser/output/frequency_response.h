#pragma once
// The response of b/a on the unit circle, sampled from 0 to pi, as the plots show it.
#include <vector>

namespace korvel {

struct SampledResponse {
  std::vector<double> omega;         // radians per sample, 0 ... pi
  std::vector<double> magnitudeDb;   // -inf where the response is zero
  std::vector<double> phaseDegrees;  // unwrapped
  std::vector<double> groupDelay;    // samples; not finite on a zero or pole of the circle
};

SampledResponse SampleResponse(const std::vector<double>& b, const std::vector<double>& a,
                               int points);

// Adds multiples of 360 so that no step between neighbours exceeds 180 degrees.
void UnwrapDegrees(std::vector<double>& phase);

}  // namespace korvel
