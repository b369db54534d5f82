#include "analyser/coefficients/quantise.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "analyser/netlist/netlist_tokens.h"
#include "analyser/output/transfer_function.h"
#include "analyser/terms/result_model.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

bool IsMarkerName(std::string_view name) {
  const char first = name.empty() ? ' ' : name[0];
  return first == 'I' || first == 'i' || first == 'O' || first == 'o';
}

// The netlist with every number rounded; a number that rounds to 0 takes its branch away (a
// field of 0 would make the record a symbol or a plain line). Each number is listed.
std::vector<std::string> RoundedLines(const std::vector<std::string>& lines,
                                      const QuantiseRequest& request,
                                      std::vector<RoundedCoefficient>& rounded) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t position = 0;
    const auto name = NextToken(line, position);
    NextToken(line, position);
    NextToken(line, position);
    const auto field = NextToken(line, position);
    const RealField number = field ? ParseReal(*field) : RealField{};
    if (!name || IsMarkerName(*name) || number.status != NumberStatus::kOk || number.value == 0.0) {
      out.push_back(line);
      continue;
    }
    const double value = RoundToBits(number.value, request.bits, request.rounding);
    if (std::abs(number.value) != 1.0) {
      rounded.push_back({"", static_cast<int>(i + 1), number.value, value});
    }
    if (value == 0.0) {
      out.push_back("*" + line);
      continue;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%+.17E", value);
    const std::size_t start = static_cast<std::size_t>(field->data() - line.data());
    out.push_back(line.substr(0, start) + text + line.substr(start + field->size()));
  }
  return out;
}

// Magnitudes below this part of the largest count as a zero of the response.
constexpr double kZeroMagnitude = 1e-9;

// The largest deviation over the band; infinite where it runs up to a zero of one response
// that the other does not share. At a shared zero the ratio of two roundings' rests says
// nothing: the neighbourhood gives its limit.
ResponsePeak LargestDeviation(const NumericResults& exact, const NumericResults& rounded,
                              ValueRange band) {
  double largest = 0.0;
  for (int i = 0; i <= 256; ++i) {
    const double omega = band.low + (band.high - band.low) * i / 256;
    largest = std::max(largest, std::abs(FrequencyResponse(exact.b, exact.a, omega)));
  }
  const double zero = kZeroMagnitude * largest;
  const auto magnitudes = [&](double omega) {
    return std::pair{std::abs(FrequencyResponse(exact.b, exact.a, omega)),
                     std::abs(FrequencyResponse(rounded.b, rounded.a, omega))};
  };
  const auto deviation = [&](double omega) {
    const auto [h, q] = magnitudes(omega);
    if (h <= zero && q <= zero) return 0.0;
    return std::abs(20.0 * std::log10(q / h));
  };
  ResponsePeak peak = LargestOver(deviation, band.low, band.high);
  const auto [h, q] = magnitudes(peak.omega);
  if (std::min(h, q) <= zero) peak.value = INFINITY;
  return peak;
}

}  // namespace

double RoundToBits(double x, int bits, Rounding rounding) {
  const double scaled = std::ldexp(x, bits);
  double whole = std::trunc(scaled);
  switch (rounding) {
    case Rounding::kNearest:
      whole = std::round(scaled);
      break;
    case Rounding::kTruncate:
      break;
    case Rounding::kConvergent:
      whole = std::nearbyint(scaled);  // the default rounding mode: halves to even
      break;
  }
  return std::ldexp(whole, -bits);
}

QuantisedFilter QuantiseFilter(const std::vector<std::string>& lines,
                               const std::map<std::string, double>& values,
                               const NumericResults& exact, const QuantiseRequest& request) {
  QuantisedFilter filter;
  std::map<std::string, double> roundedValues;
  for (const auto& [name, value] : values) {
    roundedValues[name] = RoundToBits(value, request.bits, request.rounding);
    filter.coefficients.push_back({name, 0, value, roundedValues[name]});
  }
  const std::vector<std::string> rounded = RoundedLines(lines, request, filter.coefficients);
  std::ostringstream discarded;
  StreamSink sink(discarded);
  ResultModel model;
  AnalysisOptions options = request.analysis;
  options.holdUntilComplete = true;
  const AnalysisResult result = Analyse(rounded, sink, options, &model);
  if (result.status != AnalysisStatus::kDone) {
    filter.problem = "the rounded netlist was refused: " + result.message;
    return filter;
  }
  TransferFunction function = MakeTransferFunction(model);
  ApplyValues(function, roundedValues);
  filter.rounded = ComputeNumericResults(function);
  if (!filter.rounded.problem.empty()) {
    filter.problem = "the rounded filter has no numeric results: " + filter.rounded.problem;
    return filter;
  }
  filter.whole = LargestDeviation(exact, filter.rounded, {0.0, std::numbers::pi});
  if (request.band) filter.band = LargestDeviation(exact, filter.rounded, *request.band);
  return filter;
}

}  // namespace korvel
