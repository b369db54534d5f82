/*
 * Turns the command line's --sensitivity, --quantise and --band into a CoefficientOptions and
 * checks them against the other options. Each row's callback stores through a pointer into the
 * caller's object and returns an empty string, or the fault in one line. A row sees only its own
 * text, so conflicts between options wait for CheckCoefficientOptions, which needs every row
 * stored first. The band keeps the unit it was given in until BandInRadians converts it.
 */
#include "analyser/coefficients/coefficient_options.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace korvel {
namespace {

// On failure bits is left as it was, so a refused value does not switch --quantise on.
bool ReadBits(const std::string& text, int& bits) {
  long value = 0;
  if (!ReadWholeNumber(text, 0, kMaxQuantiseBits, value)) return false;
  bits = static_cast<int>(value);
  return true;
}

// "F1:F2", both finite, 0 <= F1 < F2.
bool ReadBand(const std::string& text, ValueRange& band) {
  // The split is at the first colon; in "1:2:3" the second number stops at the other colon and is
  // refused.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  char* end = nullptr;
  const std::string low = text.substr(0, colon);
  const std::string high = text.substr(colon + 1);
  band.low = std::strtod(low.c_str(), &end);
  // strtod on an empty text ends at the terminator too, so the end test alone would take ":2" as 0
  // to 2.
  if (low.empty() || *end != '\0') return false;
  band.high = std::strtod(high.c_str(), &end);
  if (high.empty() || *end != '\0') return false;
  // strtod also reads "inf" and "nan", hence the finite tests.
  return std::isfinite(band.low) && std::isfinite(band.high) && band.low >= 0.0 &&
         band.low < band.high;
}

}  // namespace

std::vector<AddedOption> CoefficientCommandOptions(CoefficientOptions& options) {
  CoefficientOptions* o = &options;
  return {
      {"--sensitivity", "",
       "dH/dk for every coefficient symbol k; with values,\n"
       "the moves of poles and zeros per unit of k, the\n"
       "largest |d|H|/dk| over 0..pi and a ranking",
       [o](const std::string&) {
         o->sensitivity = true;
         return std::string();
       }},
      {"--quantise", "B",
       "round every valued coefficient (numbers of the\n"
       "netlist too) to B fraction bits (0 to 52, --round)\n"
       "and print the rounded filter and how far |H| moved",
       [o](const std::string& value) -> std::string {
         if (ReadBits(value, o->quantiseBits)) return {};
         return "--quantise needs a number of fraction bits from 0 to " +
                std::to_string(kMaxQuantiseBits);
       }},
      {"--band", "F1:F2",
       "--quantise: also the deviation from F1 to F2\n"
       "(rad/sample, hertz with --fs)",
       [o](const std::string& value) -> std::string {
         // emplace makes the band present even if reading then fails; only the returned text tells
         // the failure.
         if (ReadBand(value, o->band.emplace())) return {};
         return "--band needs F1:F2 with 0 <= F1 < F2";
       }},
  };
}

ValueRange BandInRadians(const ValueRange& band, double sampleRate) {
  if (sampleRate <= 0.0) return band;
  // With a rate of 8000, 1000 Hz becomes 2 pi * 1000 / 8000 = pi / 4.
  const double perHertz = 2 * std::numbers::pi / sampleRate;
  return {band.low * perHertz, band.high * perHertz};
}

std::string CheckCoefficientOptions(CoefficientOptions& options, const SimulateOptions& simulate,
                                    const OutputOptions& output) {
  // This and the --band test come before the Active() return, which would otherwise let a lone
  // --round or --band pass unnoticed.
  if (simulate.roundGiven && !simulate.fixed && options.quantiseBits < 0) {
    return "--round needs --fixed or --quantise";
  }
  if (options.band && options.quantiseBits < 0) return "--band needs --quantise";
  if (!options.Active()) return {};
  if (simulate.action != RunAction::kNone) {
    return "--sensitivity and --quantise analyse H(z): not with --simulate, --limit-cycles or "
           "--emit";
  }
  if (output.format == OutputFormat::kLatex && options.quantiseBits >= 0) {
    return "--quantise writes --format text, json or python";
  }
  if (output.format == OutputFormat::kScipy) {
    return "--sensitivity and --quantise write --format text, json, python or latex";
  }
  if (options.band) {
    const double nyquist = output.sampleRate > 0.0 ? output.sampleRate / 2 : std::numbers::pi;
    // The relative slack keeps a bound meant to be exactly the limit from failing through
    // rounding.
    if (options.band->high > nyquist * (1 + 1e-12)) {
      return output.sampleRate > 0.0 ? "--band reaches beyond half of --fs"
                                     : "--band reaches beyond pi rad/sample (hertz need --fs)";
    }
  }
  options.rounding = simulate.format.rounding;
  return {};
}

}  // namespace korvel
