#pragma once
// What a typed coefficient becomes: the 15 characters stored after the "M" of a multiplier.
#include <string>
#include <string_view>

namespace pellan {

inline constexpr int kCoefficientWidth = 15;

// Characters the coefficient entry ignores: everything but ( ) * + , - . / digits and the
// letters A-Z, a-z.
bool IsForbiddenCoefficientChar(unsigned char c);

// The coefficient text for a typed text: a two-operand expression (/ * - +) or a number in
// the 15-character numeric form, a symbol cut to 15 characters and blank-filled, or 15
// blanks when nothing usable was typed (a result of 0, or one too large to show).
std::string EvaluateCoefficientText(std::string_view typed);

}  // namespace pellan
