#pragma once
// One simulation of a signal: the output and, when asked, every node's values, with each
// node's peak and, in fixed point, its overflows and the output's SNR against double.
#include <cstdint>
#include <vector>

#include "analyser/simulate/simulator.h"

namespace korvel {

struct SignalRun {
  std::vector<double> output;              // per sample, in fixed point the word / 2^F
  std::vector<std::vector<double>> nodes;  // [node][sample] when kept
  std::vector<double> peak;                // per node, the largest |x|
  // Fixed point only:
  std::vector<std::int64_t> outputWords;
  std::vector<long> overflows;      // per node, the samples in which it overflowed
  std::vector<long> firstOverflow;  // per node, the first such sample or -1
  long clippedInputs = 0;           // input samples beyond the word, saturated
  double snrDb = 0.0;               // against the double run; infinite when equal
};

// A sample as a word of the format: rounded to nearest and saturated; clipped when it was.
std::int64_t InputWord(double sample, const FixedFormat& format, bool& clipped);

// Runs from zero state in double, or in fixed point when the simulator uses it (fixed).
SignalRun RunSignal(Simulator& simulator, const std::vector<double>& input, bool fixed,
                    bool keepNodes);

}  // namespace korvel
