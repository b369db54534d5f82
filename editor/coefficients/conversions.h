#pragma once
// The number <-> text conversions that every number inside a cell text depends on.
#include <string>
#include <string_view>

namespace pellan {

// The number at the start of the text, or 0.
double TextToNumber(std::string_view text);
// Sign position (blank or "-") followed by up to 16 significant digits. An infinite or NaN
// value (only overflowing arithmetic makes one) gives a text that reads back as 0.
std::string NumberToText(double x);
// Exactly `width` (15) characters, first "+" or "-"; x is never 0 (0 or a value that is not
// finite gives `width` blanks).
std::string FormatCoefficient(double x, int width = 15);
// Decimal digits of n left-padded with "0" to `width`; "-" in front for negative n.
std::string ZeroPad(long long n, int width);
// The text without blanks (texts of 2 characters or fewer unchanged).
std::string SqueezeBlanks(std::string_view text);

}  // namespace pellan
