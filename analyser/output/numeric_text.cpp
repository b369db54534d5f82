/*
 * Turns finished NumericResults into the text block: coefficient lists, roots, stability and
 * gains. NumericText puts the lines together from small formatters that print real values through
 * ShortestNumber; a set problem replaces the whole block with one sentence.
 */
#include "analyser/output/numeric_text.h"

#include <cmath>

#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

std::string Gain(double x) {
  if (std::isnan(x)) return "undefined";
  if (std::isinf(x)) return "infinite";
  return ShortestNumber(x);
}

std::string Complex(std::complex<double> z) {
  // A root on the real axis prints without an imaginary part. Otherwise the sign is written apart
  // from the magnitude, giving 0.6-0.3j and not 0.6+-0.3j.
  if (z.imag() == 0.0) return ShortestNumber(z.real());
  const std::string imaginary = ShortestNumber(std::abs(z.imag())) + "j";
  return ShortestNumber(z.real()) + (z.imag() < 0 ? "-" : "+") + imaginary;
}

std::string List(const std::vector<double>& values) {
  std::string out;
  for (const double x : values) out += (out.empty() ? "" : ", ") + ShortestNumber(x);
  return "[" + out + "]";
}

std::string Roots(const std::vector<Root>& roots) {
  if (roots.empty()) return "none";
  std::string out;
  for (const Root& root : roots) {
    out += (out.empty() ? "" : ", ") + Complex(root.value);
    if (root.multiplicity > 1) out += " (" + std::to_string(root.multiplicity) + " times)";
  }
  return out;
}

}  // namespace

std::string NumericText(const NumericResults& numeric) {
  std::string out = "\n";
  // With a problem set the gains and roots hold only their defaults, so nothing of them may be
  // printed.
  if (!numeric.problem.empty()) return out + "No numeric results: " + numeric.problem + ".\n";
  out += "Coefficients in ascending powers of z^-1, a[0] = 1:\n";
  out += "  b = " + List(numeric.b) + "\n";
  out += "  a = " + List(numeric.a) + "\n";
  out += "Zeros: " + Roots(numeric.zeros) + "\n";
  out += "Poles: " + Roots(numeric.poles) + "\n";
  out += std::string(numeric.stable ? "Stable" : "Not stable") +
         ", largest pole radius " + Gain(numeric.largestPoleRadius) + "\n";
  out += "Gain at DC: " + Gain(numeric.dcGain) + ", at Nyquist: " + Gain(numeric.nyquistGain) +
         "\n";
  return out;
}

}  // namespace korvel
