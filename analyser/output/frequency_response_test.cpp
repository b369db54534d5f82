#include "analyser/output/frequency_response.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(FrequencyResponse, PhaseIsUnwrappedAndLeftOutOnAZeroOfTheCircle) {
  // z^-3 turns by -3 omega: down to -540 degrees at pi, with no jump back.
  const SampledResponse delay = SampleResponse({0, 0, 0, 1}, {1}, 65);
  for (std::size_t i = 0; i < delay.omega.size(); ++i) {
    EXPECT_NEAR(delay.phaseDegrees[i], -3 * delay.omega[i] * 180 / std::numbers::pi, 1e-9);
  }
  // 1 + z^-1 = 2 cos(omega/2) e^{-j omega/2} is zero at pi: no phase there, -90 just before.
  const SampledResponse zero = SampleResponse({1, 1}, {1}, 5);
  for (std::size_t i = 0; i + 1 < zero.omega.size(); ++i) {
    EXPECT_NEAR(zero.phaseDegrees[i], -zero.omega[i] * 90 / std::numbers::pi, 1e-6);
  }
  EXPECT_TRUE(std::isnan(zero.phaseDegrees.back()));
  EXPECT_LT(zero.magnitudeDb.back(), -300.0);
  std::vector<double> wrapped = {170, -170, -150, 170, 10};
  UnwrapDegrees(wrapped);
  EXPECT_EQ(wrapped, (std::vector<double>{170, 190, 210, 170, 10}));
  // A left-out value is stepped across.
  std::vector<double> gap = {170, NAN, -170, 170};
  UnwrapDegrees(gap);
  EXPECT_EQ(gap[0], 170);
  EXPECT_TRUE(std::isnan(gap[1]));
  EXPECT_EQ(gap[2], 190);
  EXPECT_EQ(gap[3], 170);
}

// Where the circle passes through a zero or pole, phase and delay have no value and are left
// out; everywhere else they are what the closed form gives, also beside a double zero, where
// the delay's formula cancels worst.
TEST(FrequencyResponse, ZerosAndPolesOnTheCircleAreLeftOutAndNothingElse) {
  const double pi = std::numbers::pi;
  const struct {
    std::vector<double> b, a;
    double delay;
    double (*phase)(double omega);  // degrees; null where a zero flips the sign
    std::vector<double> singular;   // omegas of the zeros and poles on the circle
  } cases[] = {
      // (1 + z^-1 + z^-2)^2: linear phase, double zeros at e^{+-j 2pi/3}.
      {{1, 2, 3, 2, 1}, {1}, 2.0, [](double w) { return -2 * w * 180 / std::numbers::pi; },
       {2 * pi / 3}},
      {{1, 1}, {1}, 0.5, [](double w) { return -w * 90 / std::numbers::pi; }, {pi}},
      // 1 / (1 - z^-1) = e^{j omega/2} / (2j sin(omega/2)): a pole at z = 1.
      {{1}, {1, -1}, -0.5, [](double w) { return w * 90 / std::numbers::pi - 90; }, {0.0}},
      {{1, 0, 1}, {1}, 1.0, nullptr, {pi / 2}},
      // A double zero and a double pole on the circle cancel nowhere but there.
      {{1, 2, 3, 2, 1}, {1, 0, 2, 0, 1}, 0.0, nullptr, {pi / 2, 2 * pi / 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.b.size() * 10 + c.a.size());
    const SampledResponse response = SampleResponse(c.b, c.a, 1024);  // as the plot
    int leftOut = 0;
    for (std::size_t i = 0; i < response.omega.size(); ++i) {
      const double omega = response.omega[i];
      double distance = INFINITY;
      for (const double s : c.singular) distance = std::min(distance, std::abs(omega - s));
      if (std::isnan(response.groupDelay[i])) {
        EXPECT_TRUE(std::isnan(response.phaseDegrees[i])) << omega;
        EXPECT_LT(distance, 0.01) << omega;
        ++leftOut;
        continue;
      }
      EXPECT_GT(distance, 1e-9) << "a sample on a zero or pole is drawn";
      EXPECT_NEAR(response.groupDelay[i], c.delay, 1e-6) << omega;
      if (c.phase != nullptr) {
        EXPECT_NEAR(response.phaseDegrees[i], c.phase(omega), 1e-6) << omega;
      }
    }
    EXPECT_LE(leftOut, 3 * static_cast<int>(c.singular.size()));
  }
}

}  // namespace
}  // namespace korvel
