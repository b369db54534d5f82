#pragma once
// Zero-input limit cycles of the fixed-point structure: runs from random initial states until
// the state repeats.
#include <cstdint>
#include <vector>

#include "analyser/simulate/simulator.h"

namespace korvel {

struct LimitCycle {
  long period = 0;                         // samples; 0: none found
  std::int64_t amplitude = 0;              // the largest |output word| over one period
  std::vector<std::int64_t> initialState;  // the delay states it started from
};

struct LimitCycleSearch {
  long trials = 0;
  long maxSamples = 0;
  std::uint64_t seed = 0;
  LimitCycle longest;  // the longest period found (ties: the larger amplitude)
  LimitCycle largest;  // the largest amplitude found (ties: the longer period)
  long undecided = 0;  // trials whose state did not repeat within maxSamples
};

// The initial states are uniform over half the word's range, drawn from the seed. A run that
// settles to the zero state, or to a constant state with zero output, is no limit cycle.
LimitCycleSearch FindLimitCycles(Simulator& simulator, long trials, long maxSamples,
                                 std::uint64_t seed);

}  // namespace korvel
