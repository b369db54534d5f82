#pragma once
// What --sensitivity and --quantise write in each format: text after the H(z) text, LaTeX
// lines (the symbolic parts only), JSON fields of the file's object, Python assignments.
#include <optional>
#include <string>
#include <vector>

#include "analyser/coefficients/quantise.h"
#include "analyser/coefficients/sensitivity.h"
#include "analyser/output/transfer_function.h"

namespace korvel {

// How the numbers of one netlist are told: frequencies in hertz with a sampling rate.
struct FigureStyle {
  double sampleRate = 0.0;  // 0: radians per sample
};

// The outcome of --quantise for one netlist: a filter, or the symbols still without value.
struct QuantiseOutcome {
  int bits = 0;
  Rounding rounding = Rounding::kNearest;
  std::optional<ValueRange> band;  // radians per sample
  std::vector<std::string> unvalued;
  QuantisedFilter filter;
};

std::string SensitivityText(const Sensitivities& sensitivities, const FigureStyle& style);
std::string QuantiseText(const QuantiseOutcome& outcome, const FigureStyle& style);

// One line per coefficient: \frac{\partial H}{\partial k}(z) = ...; derivatives: dH/dk with
// the values applied, in the order of the sensitivities.
std::string SensitivityLatex(const Sensitivities& sensitivities,
                             const std::vector<TransferFunction>& derivatives);

// JSON fields to add to the file's object, each after a comma.
std::string SensitivityJson(const Sensitivities& sensitivities,
                            const std::vector<TransferFunction>& derivatives);
std::string QuantiseJson(const QuantiseOutcome& outcome);

// Python lines after the script that sets H (its symbols declared).
std::string SensitivityPython(const Sensitivities& sensitivities,
                              const std::vector<TransferFunction>& derivatives);
std::string QuantisePython(const QuantiseOutcome& outcome);

}  // namespace korvel
