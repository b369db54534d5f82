#include "editor/netlist/branch_coefficient.h"

#include "editor/coefficients/conversions.h"

namespace pellan {

bool IsNumericCoefficient(std::string_view coefficient) {
  return TextToNumber(coefficient) != 0.0;
}

std::string StartCoefficient(char letter, std::string_view parameter) {
  switch (letter) {
    case 'A':
    case 'J':
      return "1";
    case 'M':
      // A number is carried as its value: the text it shows in a joined name is that value's.
      return IsNumericCoefficient(parameter) ? NumberToText(TextToNumber(parameter))
                                             : std::string(parameter);
    default:
      return "";
  }
}

std::string CombineCoefficient(const std::string& coefficient, std::string_view t) {
  const bool numeric = IsNumericCoefficient(coefficient);
  if (numeric && IsNumericCoefficient(t)) {
    return NumberToText(TextToNumber(coefficient) * TextToNumber(t));
  }
  if (numeric) return std::string(t) + std::string(kJoiner) + coefficient;
  return coefficient + std::string(kJoiner) + std::string(t);
}

std::string CleanCoefficient(const std::string& coefficient) {
  if (IsNumericCoefficient(coefficient)) return coefficient;
  std::string text = SqueezeBlanks(coefficient);
  const std::string unitFactor = {kJoinerDot, '1'};
  for (auto at = text.find(unitFactor); at != std::string::npos; at = text.find(unitFactor)) {
    text.erase(at, unitFactor.size());
  }
  // The analyser ends a name at "*"; a product typed as a name keeps its meaning with the dot.
  // Only after the unit factors are gone: a typed k*12 is no factor 1 followed by 2.
  for (char& c : text) {
    if (c == '*') c = kJoinerDot;
  }
  return text;
}

}  // namespace pellan
