/*
 * Reads the number at the start of a text and ignores whatever follows it. The scan collects the
 * digits without their point, counts those after it, and folds that count into the exponent. The
 * result is one whole number with a power of ten, converted in a single step so that rounding
 * happens once.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

constexpr int kMaxMantissaDigits = 18;
constexpr int kMaxExponentDigitsValue = 324;
constexpr int kMaxEffectiveExponent = 306;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double TextToNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  std::string digits;
  int fractionDigits = 0;
  while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      digits += text[i++];
      ++fractionDigits;
    }
  }
  // Zeros count towards the limit too, so "0.000000000000000001" with its 19 digits reads as 0.
  if (digits.empty() || digits.size() > kMaxMantissaDigits) return 0.0;

  int exponent = 0;
  bool hasExponent = false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    hasExponent = true;
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) return 0.0;  // "1e", "1e+": no number at all
    while (i < text.size() && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i++] - '0');
      // Checked after each digit, so a long exponent cannot overflow the int; leading zeros do no
      // harm.
      if (exponent > kMaxExponentDigitsValue) return 0.0;
    }
    if (exponentNegative) exponent = -exponent;
  }

  const int effective = exponent - fractionDigits;
  // The limit applies after the point is moved: "1.5e-306" becomes 15e-307 and reads as 0, while
  // "1e-306" passes.
  if (hasExponent && (effective < -kMaxEffectiveExponent || effective > kMaxEffectiveExponent)) {
    return 0.0;
  }

  // The library's conversion of "digits e effective" is correctly rounded.
  const std::string canonical = digits + "e" + std::to_string(effective);
  double value = std::strtod(canonical.c_str(), nullptr);
  // 18 digits times 10^306 can exceed the largest double; such a text has no usable value.
  if (!std::isfinite(value) || value == 0.0) return 0.0;
  // Zero has already returned, so the result is never a negative zero.
  return negative ? -value : value;
}

}  // namespace pellan
