/*
 * Checks the simulator on netlists small enough to work out by hand, first in double and then in
 * fixed point, along with the reasons given for refusing a graph or a format. Most cases build a
 * graph from netlist text, run it through RunSignal and compare the output exactly. The limit
 * cycle test goes further: it takes a state that the search reports, puts it back into the
 * simulator and steps it to confirm the reported period and amplitude.
 */
#include "analyser/simulate/simulator.h"

#include <gtest/gtest.h>

#include "analyser/simulate/limit_cycles.h"
#include "analyser/simulate/signal_run.h"
#include "analyser/simulate/simulate_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

// n must be at least 1, as the first sample is written without a check.
std::vector<double> Impulse(int n) {
  std::vector<double> x(n, 0.0);
  x[0] = 1.0;
  return x;
}

TEST(Simulator, RunsTheRecordsAsTheAnalysisReadsThem) {
  struct Case {
    const char* what;
    const char* netlist;
    std::map<std::string, double> values;
    std::vector<double> impulseResponse;
  };
  // The first two cases are the same recurrence, y = x + 0.5 * previous y, once through a node of
  // its own and once in a single record. In the third, 3 * 1/4 gives 0.75 at once and the delay
  // brings the 1 a sample later. In the last, node 3 has no entering branch, so its sum is 0 and
  // the gain of 5 adds nothing.
  const Case cases[] = {
      {"feedback through a delay",
       "IN 1 0\nOUT 2 0\nM 1 2 1.0\nD 2 3\nM 3 2 0.5\n",
       {},
       {1, 0.5, 0.25, 0.125}},
      {"a delay record with a factor",
       "IN 1\nOUT 2\nM 1 2 1.0\nD 2 2 0.5\n",
       {},
       {1, 0.5, 0.25, 0.125}},
      {"a symbol and a reciprocal one",
       "IN 1\nOUT 3\nA 1 2\n!R 2 3\nD 1 3\n",
       {{"A", 3.0}, {"R", 4.0}},
       {0.75, 1, 0, 0}},
      {"a symbol named M without a number", "IN 1\nOUT 2\nM 1 2\n", {{"M", -2.0}}, {-2, 0, 0, 0}},
      {"parallel branches add, a later input record counts",
       "IN 9\nIN 1\nOUT 2\nM 1 2 0.25\nM 1 2 0.5\nD 1 2 2.0\n",
       {},
       {0.75, 2, 0, 0}},
      {"a node the input does not reach", "IN 1\nOUT 2\nM 3 2 5.0\nM 1 2 1.0\n", {}, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Simulator simulator(GraphOf(c.netlist, c.values));
    // Exact comparison of doubles holds here because the gains and their products are all exact in
    // binary.
    EXPECT_EQ(RunSignal(simulator, Impulse(4), false, false).output, c.impulseResponse);
  }
}

TEST(Simulator, RefusesWhatCannotRun) {
  const SignalGraphResult loop =
      BuildSignalGraph(Lines("IN 1\nOUT 3\nM 1 2 1.0\nM 2 3 0.5\nA 3 2\n"), {{"A", 1.0}});
  EXPECT_FALSE(loop.ok);
  EXPECT_EQ(loop.message, "cannot be simulated: it has a delay-free loop");
  EXPECT_EQ(loop.loopReport, std::vector<std::string>{"Delay free loop ->  2 3   3 2   "});

  // A missing value does not fail the build: the graph is ok, and MissingValues reports B
  // separately. Q, which has a value but no record, is listed as unknown.
  const SignalGraphResult unvalued =
      BuildSignalGraph(Lines("IN 1\nOUT 2\nB 1 2\nA 1 2\n"), {{"Q", 1.0}, {"A", 2.0}});
  EXPECT_TRUE(unvalued.ok);
  EXPECT_EQ(MissingValues(unvalued), "cannot be simulated without a value for B");
  EXPECT_EQ(unvalued.unknownValues, std::vector<std::string>{"Q"});

  const SignalGraphResult noOutput = BuildSignalGraph(Lines("IN 1\nM 1 2 1.0\n"), {});
  EXPECT_FALSE(noOutput.ok);
  EXPECT_EQ(noOutput.message, "The netlist has no output node");
}

// Three products of 0.75 (96 in Q0.7) on the input 0.75 are 72 each: 72 + 72 - 72 overflows
// on the way in the word, not in an exact sum. 0.5 times 3/128 is 1.5/128, rounded.
TEST(Simulator, FixedPointByHand) {
  struct Case {
    const char* netlist;
    double input;
    Rounding rounding;
    Overflow overflow;
    QuantiseAt at;
    std::int64_t output;
    long overflows;
  };
  const char* threeProducts = "IN 1\nOUT 2\nM 1 2 0.75\nM 1 2 0.75\nM 1 2 -0.75\n";
  const char* twoHalves = "IN 1\nOUT 2\nM 1 2 0.5\nM 1 2 0.5\n";
  // Saturating at each product gives 72 + 72 = 144, clipped to 127, then 127 - 72 = 55. Wrapping
  // gives 144 - 256 = -112, then -184 + 256 = 72, the right result although an overflow was
  // marked. For the two halves, 1.5 rounds to 2 twice or truncates to 1 twice, while the exact sum
  // is 3. Truncation goes toward zero, so -1.5 becomes -1 and the output -2. The gain 1.5 makes
  // 144, which wraps to -112 or clips to 127.
  const Case cases[] = {
      {threeProducts, 0.75, Rounding::kNearest, Overflow::kSaturate, QuantiseAt::kProducts, 55, 1},
      {threeProducts, 0.75, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kProducts, 72, 1},
      {threeProducts, 0.75, Rounding::kNearest, Overflow::kSaturate, QuantiseAt::kSums, 72, 0},
      {threeProducts, 0.75, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums, 72, 0},
      {twoHalves, 3.0 / 128, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kProducts, 4, 0},
      {twoHalves, 3.0 / 128, Rounding::kTruncate, Overflow::kWrap, QuantiseAt::kProducts, 2, 0},
      {twoHalves, 3.0 / 128, Rounding::kConvergent, Overflow::kWrap, QuantiseAt::kProducts, 4, 0},
      {twoHalves, 3.0 / 128, Rounding::kTruncate, Overflow::kWrap, QuantiseAt::kSums, 3, 0},
      {twoHalves, -3.0 / 128, Rounding::kTruncate, Overflow::kWrap, QuantiseAt::kProducts, -2, 0},
      {"IN 1\nOUT 2\nM 1 2 1.5\n", 0.75, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums,
       -112, 1},
      {"IN 1\nOUT 2\nM 1 2 1.5\n", 0.75, Rounding::kNearest, Overflow::kSaturate, QuantiseAt::kSums,
       127, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.netlist) + " on " + std::to_string(c.input));
    Simulator simulator(GraphOf(c.netlist));
    ASSERT_EQ(simulator.UseFixed({8, 7, 7, c.rounding, c.overflow, c.at}), "");
    const SignalRun run = RunSignal(simulator, {c.input}, true, false);
    EXPECT_EQ(run.outputWords, std::vector<std::int64_t>{c.output});
    // Index 1 is node 2, where the products are summed. Sample 0 is the only one, so a first
    // overflow is at 0, and -1 stands for none.
    EXPECT_EQ(run.overflows[1], c.overflows);
    EXPECT_EQ(run.firstOverflow[1], c.overflows ? 0 : -1);
  }
}

// 1.0 is clipped to 127/128, and 127 * 0.5 rounds to 64; 0.3 is 38/128, and half of it 19/128.
TEST(Simulator, FixedPointReportsClippedInputsAndTheSnr) {
  Simulator simulator(GraphOf("IN 1\nOUT 2\nM 1 2 0.5\n"));
  ASSERT_EQ(simulator.UseFixed({8, 7, 7, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}),
            "");
  const SignalRun run = RunSignal(simulator, {1.0, 0.3}, true, false);
  EXPECT_EQ(run.outputWords, (std::vector<std::int64_t>{64, 19}));
  EXPECT_EQ(run.clippedInputs, 1);
  // Only the second sample adds noise: the first comes out as 64/128, exactly the 0.5 of the
  // double run, although its input was clipped.
  const double noise = std::pow(0.15 - 19.0 / 128, 2);
  EXPECT_NEAR(run.snrDb, 10 * std::log10((0.25 + 0.15 * 0.15) / noise), 1e-9);
}

TEST(Simulator, RefusesFormatsThatCannotHoldTheCoefficients) {
  Simulator simulator(GraphOf("IN 1\nOUT 2\nM 1 2 1E+20\n"));
  // 1e20 * 2^15 is about 3.3e24, far above the limit of 2^62, about 4.6e18.
  EXPECT_EQ(
      simulator.UseFixed({16, 15, 15, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}),
      "a coefficient 1e+20 does not fit 15 fraction bits in 63 bits");
  EXPECT_EQ(
      simulator.UseFixed({16, 15, 63, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}),
      "--coefficient-bits needs 0 to 62 fraction bits");
  EXPECT_EQ(
      simulator.UseFixed({16, 16, 15, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}),
      "--fixed W.F needs 0 <= F < W");
  // This coefficient passes the limit for a single word, as 4e6 * 2^40 is about 4.4e18, but the
  // sum of widths is 64 + 62 + 1 + 1 = 128, one more than the 127 allowed.
  Simulator wide(GraphOf("IN 1\nOUT 2\nM 1 2 4E+6\n"));
  EXPECT_EQ(wide.UseFixed({64, 60, 40, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}),
            "the products of these coefficients do not fit 128 bits");
}

// A second-order direct form II with poles at radius 0.99: rounding after the sum sustains a
// zero-input oscillation, magnitude truncation lets every state decay.
TEST(LimitCycles, DirectFormTwoWithRoundingButNotWithMagnitudeTruncation) {
  const char* df2 = "IN 1\nOUT 6\nM 1 2 1.0\nM 2 3 1.0\nD 3 4\nA1 4 2\nD 4 5\nA2 5 2\nM 3 6 1.0\n";
  const std::map<std::string, double> values = {{"A1", 1.6}, {"A2", -0.98}};
  for (const Rounding rounding : {Rounding::kNearest, Rounding::kConvergent, Rounding::kTruncate}) {
    SCOPED_TRACE(static_cast<int>(rounding));
    Simulator simulator(GraphOf(df2, values));
    ASSERT_EQ(simulator.UseFixed({16, 15, 15, rounding, Overflow::kSaturate, QuantiseAt::kSums}),
              "");
    const LimitCycleSearch search = FindLimitCycles(simulator, 50, 10000, 7);
    EXPECT_EQ(search.undecided, 0);
    // With this rounding no cycle may be found, which the search reports as period 0, so there is
    // no state to replay.
    if (rounding == Rounding::kTruncate) {
      EXPECT_EQ(search.longest.period, 0);
      continue;
    }
    ASSERT_GT(search.longest.period, 1);
    // Run again from the reported state: after the transient it repeats with that period
    // and no shorter one, and the output reaches the reported amplitude.
    std::copy(search.longest.initialState.begin(), search.longest.initialState.end(),
              simulator.States().begin());
    for (int k = 0; k < 20000; ++k) simulator.StepFixed(0);
    // A copy is needed here, as the view would change with every step below.
    const std::vector<std::int64_t> start(simulator.States().begin(), simulator.States().end());
    std::int64_t amplitude = 0;
    for (long k = 1; k <= search.longest.period; ++k) {
      amplitude = std::max(amplitude, std::abs(simulator.StepFixed(0)));
      const bool back = std::equal(start.begin(), start.end(), simulator.States().begin());
      // The state has to return at the last step and at no earlier one, so a reported multiple of
      // the true period fails as well.
      EXPECT_EQ(back, k == search.longest.period) << k;
    }
    EXPECT_EQ(amplitude, search.longest.amplitude);
    EXPECT_GE(search.largest.amplitude, search.longest.amplitude);
  }
}

}  // namespace
}  // namespace korvel
