#pragma once
// How the result display writes a number.
#include <string>

namespace korvel {

// Whole numbers in decimal ("3", "-2"); otherwise, rounded half up on the number's shortest
// decimal form: for |x| <= 0.01 four significant digits in scientific form with a blank or
// "-" in front (" 5.000E-0003"), else three decimals ("0.250", "12.500").
std::string FormatNumber(double x);

}  // namespace korvel
