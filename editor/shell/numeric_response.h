#pragma once
// The numbers of a transfer function as the analyser's batch form gives them
// (`korvel --format json --numeric`), and its magnitude response computed from them.
#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

struct NumericResponse {
  std::vector<double> b, a;  // in ascending powers of z^-1, a[0] = 1
  std::vector<std::complex<double>> zeros, poles;  // each distinct root once
  std::vector<int> zeroCounts, poleCounts;          // and how many times it is one
  std::vector<std::string> unvalued;  // symbols without a value (UTF-8); then b and a are empty
  std::string problem;                // why there are no numbers although every symbol has one
};

// One object of the analyser's JSON output; nullopt when the text is not one.
std::optional<NumericResponse> ReadNumericResponse(std::string_view json);

// 20 log10 |H(e^jw)|, -infinity at a zero of the response.
double MagnitudeDb(const std::vector<double>& b, const std::vector<double>& a, double omega);

}  // namespace pellan
