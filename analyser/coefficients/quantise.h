#pragma once
// The filter with its coefficients rounded to B fraction bits: the symbols' values and every
// number of the netlist (a multiplier's factor, a delay's), analysed again.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/coefficients/response_peak.h"
#include "analyser/output/numeric_results.h"
#include "analyser/output/plot_writer.h"
#include "analyser/simulate/fixed_point.h"

namespace korvel {

struct RoundedCoefficient {
  std::string name;  // the symbol as printed; empty for a number of the netlist
  int line = 0;      // that number's line in the netlist, 1 ..
  double exact = 0.0;
  double rounded = 0.0;
};

struct QuantisedFilter {
  std::string problem;  // why there is no rounded filter; empty when there is
  std::vector<RoundedCoefficient> coefficients;  // the symbols by name, then the numbers by line
  NumericResults rounded;
  // The largest | 20 log10 |H_rounded| - 20 log10 |H| | in dB: over 0..pi and over the band.
  // Infinite where one of them is 0 and the other not.
  ResponsePeak whole;
  std::optional<ResponsePeak> band;
};

// x to a multiple of 2^-bits: nearest with halves away from 0, truncate toward 0, convergent
// with halves to even.
double RoundToBits(double x, int bits, Rounding rounding);

struct QuantiseRequest {
  int bits = 0;
  Rounding rounding = Rounding::kNearest;
  std::optional<ValueRange> band;  // radians per sample
  AnalysisOptions analysis;
};

// lines: the netlist; values: a value for every symbol of H(z), by printed name; exact: H(z)'s
// numeric results with those values.
QuantisedFilter QuantiseFilter(const std::vector<std::string>& lines,
                               const std::map<std::string, double>& values,
                               const NumericResults& exact, const QuantiseRequest& request);

}  // namespace korvel
