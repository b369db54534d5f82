#include "analyser/text/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvel {
namespace {

// A positive finite number as digits d1 d2 ... and the exponent e of d1.d2... x 10^e.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ShortestDecimal(double magnitude) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::scientific);
  (void)error;
  const std::string_view text(buffer.data(), end - buffer.data());
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (const char c : text.substr(0, e)) {
    if (c != '.') decimal.digits += c;
  }
  decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return decimal;
}

// Keeps the first count digits, rounding half up on the digit after them; a carry out of
// the first digit raises the exponent.
void RoundHalfUp(Decimal& decimal, std::size_t count) {
  const bool up = decimal.digits.size() > count && decimal.digits[count] >= '5';
  decimal.digits.resize(count, '0');
  if (!up) return;
  for (std::size_t i = count; i-- > 0;) {
    if (decimal.digits[i] != '9') {
      ++decimal.digits[i];
      return;
    }
    decimal.digits[i] = '0';
  }
  decimal.digits.insert(decimal.digits.begin(), '1');
  decimal.digits.pop_back();
  ++decimal.exponent;
}

std::string Scientific(double magnitude) {
  Decimal decimal = ShortestDecimal(magnitude);
  RoundHalfUp(decimal, 4);
  std::string exponent = std::to_string(std::abs(decimal.exponent));
  exponent.insert(0, exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
  return decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "E" +
         (decimal.exponent < 0 ? "-" : "+") + exponent;
}

std::string FixedThreeDecimals(double magnitude) {
  Decimal decimal = ShortestDecimal(magnitude);
  // Digits up to the third decimal; magnitude > 0.01 keeps this at 2 or more.
  const int before = decimal.exponent + 1;
  RoundHalfUp(decimal, static_cast<std::size_t>(before + 3));
  const int wholeDigits = decimal.exponent + 1;  // one more after a carry
  decimal.digits.resize(static_cast<std::size_t>(wholeDigits + 3), '0');
  if (wholeDigits <= 0) {
    return "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + decimal.digits;
  }
  return decimal.digits.substr(0, wholeDigits) + "." + decimal.digits.substr(wholeDigits);
}

}  // namespace

std::string FormatNumber(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  if (x == 0.0) return "0";
  if (std::trunc(x) == x) {
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                            std::chars_format::fixed, 0);
    (void)error;
    return std::string(buffer.data(), end);
  }
  const double magnitude = std::abs(x);
  if (magnitude <= 0.01) return (x < 0 ? "-" : " ") + Scientific(magnitude);
  return (x < 0 ? "-" : "") + FixedThreeDecimals(magnitude);
}

}  // namespace korvel
