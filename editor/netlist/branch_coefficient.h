#pragma once
// The coefficient text of a branch as it is followed: started from the first element, combined
// with a multiplier met on the way, and cleaned before it becomes a record name.
#include <string>
#include <string_view>

namespace pellan {

inline constexpr char kJoinerDot = static_cast<char>(0xF9);  // the multiplication dot in MIK
inline constexpr std::string_view kJoiner = " \xF9 ";

// A coefficient is numeric when the number at its start is not 0.
bool IsNumericCoefficient(std::string_view coefficient);

// The coefficient of the element a branch starts with: "1" for a line or bypass line, empty
// for a delay; for a multiplier its value, or its 15-character parameter when that is a symbol.
std::string StartCoefficient(char letter, std::string_view parameter);

// Combines the coefficient with the parameter t of a multiplier met on the way: two numbers
// become their product, otherwise the texts are joined by the dot.
std::string CombineCoefficient(const std::string& coefficient, std::string_view t);

// A symbolic or empty coefficient loses its blanks, drops every unit factor "dot 1" and then
// writes a typed "*" as the dot; a numeric one is returned unchanged.
std::string CleanCoefficient(const std::string& coefficient);

}  // namespace pellan
