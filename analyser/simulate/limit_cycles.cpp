#include "analyser/simulate/limit_cycles.h"

#include <algorithm>
#include <random>

namespace korvel {
namespace {

// Brent's cycle search over the states of the zero-input run; the period, or 0 when none shows
// within maxSamples steps.
long Period(Simulator& simulator, long maxSamples) {
  std::vector<std::int64_t> saved(simulator.States().begin(), simulator.States().end());
  long power = 1;
  long length = 1;
  simulator.StepFixed(0);
  for (long steps = 1; steps <= maxSamples; ++steps) {
    if (std::equal(saved.begin(), saved.end(), simulator.States().begin())) return length;
    if (power == length) {
      saved.assign(simulator.States().begin(), simulator.States().end());
      power *= 2;
      length = 0;
    }
    simulator.StepFixed(0);
    ++length;
  }
  return 0;
}

bool Longer(const LimitCycle& a, const LimitCycle& b) {
  return a.period != b.period ? a.period > b.period : a.amplitude > b.amplitude;
}

bool Larger(const LimitCycle& a, const LimitCycle& b) {
  return a.amplitude != b.amplitude ? a.amplitude > b.amplitude : a.period > b.period;
}

}  // namespace

LimitCycleSearch FindLimitCycles(Simulator& simulator, long trials, long maxSamples,
                                 std::uint64_t seed) {
  LimitCycleSearch search{trials, maxSamples, seed, {}, {}, 0};
  const std::int64_t reach = std::int64_t{1} << (simulator.Format().wordBits - 2);
  std::mt19937_64 random(seed);
  for (long trial = 0; trial < trials; ++trial) {
    simulator.Reset();
    LimitCycle cycle;
    for (std::int64_t& state : simulator.States()) {
      // Uniform in [-reach, reach): the low bits of a 64-bit draw.
      state =
          static_cast<std::int64_t>(random() & static_cast<std::uint64_t>(2 * reach - 1)) - reach;
    }
    cycle.initialState.assign(simulator.States().begin(), simulator.States().end());
    cycle.period = Period(simulator, maxSamples);
    if (cycle.period == 0) {
      ++search.undecided;
      continue;
    }
    // The run is on its cycle now: one more period gives the amplitude.
    for (long k = 0; k < cycle.period; ++k) {
      const std::int64_t y = simulator.StepFixed(0);
      cycle.amplitude = std::max(cycle.amplitude, y < 0 ? -y : y);
    }
    if (cycle.amplitude == 0) continue;  // settled: zero output
    if (Longer(cycle, search.longest)) search.longest = cycle;
    if (Larger(cycle, search.largest)) search.largest = cycle;
  }
  return search;
}

}  // namespace korvel
