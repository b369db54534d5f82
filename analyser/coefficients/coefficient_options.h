#pragma once
// The batch form's options that look at the coefficients of H(z): --sensitivity, and
// --quantise with its --band (the rounding mode is --round, shared with --fixed).
#include <optional>
#include <string>
#include <vector>

#include "analyser/command_line/command_line.h"
#include "analyser/output/output_options.h"
#include "analyser/simulate/fixed_point.h"
#include "analyser/simulate/simulate_options.h"

namespace korvel {

constexpr int kMaxQuantiseBits = 52;  // a double holds no more fraction bits of a number near 1

struct CoefficientOptions {
  bool sensitivity = false;
  int quantiseBits = -1;  // -1: no --quantise
  Rounding rounding = Rounding::kNearest;
  std::optional<ValueRange> band;  // as given: rad/sample, or hertz with --fs
  bool Active() const { return sensitivity || quantiseBits >= 0; }
};

// The command-line rows; they store into options, which must outlive them.
std::vector<AddedOption> CoefficientCommandOptions(CoefficientOptions& options);

// What the rows cannot see alone; the fault in one line, empty when fine. Takes --round from
// the simulation's options when --quantise is given.
std::string CheckCoefficientOptions(CoefficientOptions& options, const SimulateOptions& simulate,
                                    const OutputOptions& output);

// The band in radians per sample.
ValueRange BandInRadians(const ValueRange& band, double sampleRate);

}  // namespace korvel
