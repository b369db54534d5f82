#include "analyser/output/frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvel {
namespace {

TEST(FrequencyResponse, GroupDelayOfKnownFilters) {
  const struct {
    std::vector<double> b, a;
    double (*delay)(double omega);
  } cases[] = {
      {{0, 0, 0, 1}, {1}, [](double) { return 3.0; }},    // z^-3
      {{1, 2, 1}, {1}, [](double) { return 1.0; }},       // linear phase around 1
      {{1}, {1, -0.5}, [](double w) {                     // one pole at 0.5
         return (0.5 * std::cos(w) - 0.25) / (1.25 - std::cos(w));
       }},
  };
  for (const auto& c : cases) {
    const SampledResponse response = SampleResponse(c.b, c.a, 9);
    ASSERT_EQ(response.omega.size(), 9U);
    EXPECT_EQ(response.omega.back(), std::numbers::pi);
    for (std::size_t i = 0; i + 1 < response.omega.size(); ++i) {  // [1 2 1] vanishes at pi
      EXPECT_NEAR(response.groupDelay[i], c.delay(response.omega[i]), 1e-12) << i;
    }
  }
}

TEST(FrequencyResponse, PhaseIsUnwrappedAlsoUpToAZeroOnTheCircle) {
  // z^-3 turns by -3 omega: down to -540 degrees at pi, with no jump back.
  const SampledResponse delay = SampleResponse({0, 0, 0, 1}, {1}, 65);
  for (std::size_t i = 0; i < delay.omega.size(); ++i) {
    EXPECT_NEAR(delay.phaseDegrees[i], -3 * delay.omega[i] * 180 / std::numbers::pi, 1e-9);
  }
  // 1 + z^-1 = 2 cos(omega/2) e^{-j omega/2} is zero at pi: the phase goes on to -90 there.
  const SampledResponse zero = SampleResponse({1, 1}, {1}, 5);
  for (std::size_t i = 0; i < zero.omega.size(); ++i) {
    EXPECT_NEAR(zero.phaseDegrees[i], -zero.omega[i] * 90 / std::numbers::pi, 1e-6);
  }
  EXPECT_LT(zero.magnitudeDb.back(), -300.0);
  std::vector<double> wrapped = {170, -170, -150, 170, 10};
  UnwrapDegrees(wrapped);
  EXPECT_EQ(wrapped, (std::vector<double>{170, 190, 210, 170, 10}));
}

}  // namespace
}  // namespace korvel
