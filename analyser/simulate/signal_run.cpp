/*
 * Feeds an input through the simulator sample by sample and gathers output, peaks and overflows. A
 * double run is one pass. A fixed-point run makes a second pass in double over the same input,
 * because the SNR needs an exact output to compare with. Each pass starts with a Reset, since the
 * simulator keeps its state between steps.
 */
#include "analyser/simulate/signal_run.h"

#include <cmath>
#include <limits>

namespace korvel {
namespace {

void Record(SignalRun& run, std::span<const double> values, bool keepNodes) {
  for (std::size_t node = 0; node < run.peak.size(); ++node) {
    const double x = values[node];
    run.peak[node] = std::max(run.peak[node], std::abs(x));
    if (keepNodes) run.nodes[node].push_back(x);
  }
}

}  // namespace

std::int64_t InputWord(double sample, const FixedFormat& format, bool& clipped) {
  // Scales by 2^F and rounds halves away from zero: 0.5 with F = 15 becomes 16384.
  const double scaled = std::round(std::ldexp(sample, format.fractionBits));
  const double limit = std::ldexp(1.0, format.wordBits - 1);
  // The range is lopsided: with W = 16, -32768 fits but 32768 does not. The test is made on the
  // double because converting an out-of-range value to an integer is undefined.
  if (scaled >= limit || scaled < -limit) {
    clipped = true;
    // 2^(W-1) - 1 is not a double for W = 64; the largest word is meant.
    return scaled < 0 ? std::numeric_limits<std::int64_t>::min() >> (64 - format.wordBits)
                      : std::numeric_limits<std::int64_t>::max() >> (64 - format.wordBits);
  }
  return static_cast<std::int64_t>(scaled);
}

SignalRun RunSignal(Simulator& simulator, const std::vector<double>& input, bool fixed,
                    bool keepNodes) {
  const int n = simulator.NodeCount();
  SignalRun run;
  run.peak.assign(n, 0.0);
  if (keepNodes) run.nodes.assign(n, {});
  run.output.reserve(input.size());
  simulator.Reset();
  if (!fixed) {
    for (const double x : input) {
      run.output.push_back(simulator.Step(x));
      Record(run, simulator.Values(), keepNodes);
    }
    return run;
  }

  const FixedFormat& format = simulator.Format();
  const double unit = std::ldexp(1.0, -format.fractionBits);
  run.overflows.assign(n, 0);
  run.firstOverflow.assign(n, -1);
  std::vector<double> values(n);
  for (std::size_t k = 0; k < input.size(); ++k) {
    bool clipped = false;
    const std::int64_t word = simulator.StepFixed(InputWord(input[k], format, clipped));
    run.clippedInputs += clipped;
    run.outputWords.push_back(word);
    run.output.push_back(static_cast<double>(word) * unit);
    for (int node = 0; node < n; ++node) {
      values[node] = static_cast<double>(simulator.Words()[node]) * unit;
      if (simulator.Overflowed()[node] == 0) continue;
      // The count before the increment is 0 only at the node's first overflow, so later ones leave
      // firstOverflow alone.
      if (run.overflows[node]++ == 0) run.firstOverflow[node] = static_cast<long>(k);
    }
    Record(run, values, keepNodes);
  }

  // The same input in double; the SNR of the fixed-point output against it.
  simulator.Reset();
  double signal = 0.0;
  double noise = 0.0;
  for (std::size_t k = 0; k < input.size(); ++k) {
    const double exact = simulator.Step(input[k]);
    signal += exact * exact;
    noise += (exact - run.output[k]) * (exact - run.output[k]);
  }
  // Equal outputs would divide by zero, so they are given infinity directly. Otherwise an error
  // energy of a thousandth of the signal's gives 30 dB.
  run.snrDb =
      noise == 0.0 ? std::numeric_limits<double>::infinity() : 10.0 * std::log10(signal / noise);
  simulator.Reset();
  return run;
}

}  // namespace korvel
