#include "editor/coefficients/coefficient_text.h"

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

// The value text of a two-operand expression, or false when the text is no such expression
// (no operator after the first character, or an operand of value 0).
bool EvaluateExpression(std::string_view typed, std::string& valueText) {
  for (char op : {'/', '*', '-', '+'}) {
    const std::size_t at = typed.find(op);
    // The first occurrence alone counts; at the very start it is a sign.
    if (at == std::string_view::npos || at == 0) continue;
    const double left = TextToNumber(typed.substr(0, at));
    std::string right(typed.substr(at + 1));
    // 2/e3 means 2 / 1e3.
    if (!right.empty() && (right[0] == 'E' || right[0] == 'e' || right[0] == 'D' || right[0] == 'd')) {
      right.insert(0, 1, '1');
    }
    const double rightValue = TextToNumber(right);
    if (left == 0.0 || rightValue == 0.0) return false;
    double result = 0;
    switch (op) {
      case '/': result = left / rightValue; break;
      case '*': result = left * rightValue; break;
      case '-': result = left - rightValue; break;
      default: result = left + rightValue; break;
    }
    valueText = NumberToText(result);
    return true;
  }
  return false;
}

}  // namespace

bool IsForbiddenCoefficientChar(unsigned char c) {
  return c <= 39 || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || c >= 123;
}

std::string EvaluateCoefficientText(std::string_view typed) {
  std::string valueText;
  std::string result;
  if (!EvaluateExpression(typed, valueText)) {
    if (TextToNumber(typed) != 0.0) {
      valueText = std::string(typed);
    } else {
      result = std::string(typed.substr(0, kCoefficientWidth));  // a symbol
    }
  }
  // An overflowing result writes as a text of value 0 and so counts as nothing usable; so does
  // a value below 1E-299, whose 15-character form has too small an exponent to be read back
  // and would be taken for a symbol.
  const double value = TextToNumber(valueText);
  if (value != 0.0) {
    const std::string numeric = FormatCoefficient(value, kCoefficientWidth);
    result = TextToNumber(numeric) != 0.0 ? numeric : std::string();
  }
  result.resize(kCoefficientWidth, ' ');
  return result;
}

}  // namespace pellan
