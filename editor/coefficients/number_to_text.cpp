/*
 * Writes a double as a sign position followed by its shortest form within 16 significant digits.
 * Zero, non-finite values and smaller whole numbers are handled first. Everything else is printed
 * once in scientific form, and its digits are then rearranged by the decimal exponent.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

constexpr double kTwoPower52 = 4503599627370496.0;
constexpr int kSignificantDigits = 16;

void StripTrailingZeros(std::string& fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

std::string WithPoint(const std::string& whole, std::string fraction) {
  StripTrailingZeros(fraction);
  return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

std::string NumberToText(double x) {
  if (x == 0.0) return " 0";
  const std::string sign = x < 0 ? "-" : " ";
  const double magnitude = std::fabs(x);
  // Overflowing arithmetic is the only source; the text reads back as 0.
  if (std::isnan(x)) return sign + "NAN";
  if (std::isinf(x)) return sign + "INF";

  char buffer[64];
  // Whole numbers below 2^52 are printed exactly, without a point or exponent.
  if (magnitude < kTwoPower52 && magnitude == std::floor(magnitude)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    return sign + buffer;
  }

  // d.ddddddddddddddde±X: 16 significant digits, rounded to nearest.
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  const std::string formatted = buffer;
  const std::size_t ePos = formatted.find('e');
  // Skips the point at index 1, leaving 16 bare digits.
  const std::string digits = formatted.substr(0, 1) + formatted.substr(2, ePos - 2);
  const int e = std::atoi(formatted.c_str() + ePos + 1);

  // The exponent places the point: 123.456 has e = 2, so three digits go before it.
  if (e >= 0 && e <= 15) {
    return sign + WithPoint(digits.substr(0, e + 1), digits.substr(e + 1));
  }
  // No zero before the point: 0.5 gives " .5", while 0.05 already takes the exponent form "
  // 5E-002".
  if (e == -1) return sign + WithPoint("", digits);

  std::snprintf(buffer, sizeof buffer, "E%c%03d", e < 0 ? '-' : '+', std::abs(e));
  return sign + WithPoint(digits.substr(0, 1), digits.substr(1)) + buffer;
}

}  // namespace pellan
