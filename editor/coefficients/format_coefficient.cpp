#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

// n / 10^places written the way NumberToText writes a decimal number in fixed notation
// (sign position, no leading zero, no trailing fraction zeros). Built from the digits, because
// the binary quotient can show an artefact in its 16th digit that would lengthen the text.
std::string DecimalText(bool negative, std::string digits, int places) {
  if (static_cast<int>(digits.size()) <= places) {
    digits.insert(0, places + 1 - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole.empty() && fraction.empty()) return " 0";
  const std::string sign = negative ? "-" : " ";
  return fraction.empty() ? sign + whole : sign + whole + "." + fraction;
}

// The mantissa text m rounded to `places` decimals, halves to even, done on its decimal digits
// so that a half is recognised exactly.
std::string RoundMantissa(const std::string& m, int places) {
  const bool negative = !m.empty() && m[0] == '-';
  std::string whole, fraction;
  bool afterPoint = false;
  for (char c : m) {
    if (c == '.') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      (afterPoint ? fraction : whole) += c;
    }
  }
  std::string rest = fraction.size() > static_cast<std::size_t>(places)
                         ? fraction.substr(places)
                         : std::string();
  fraction.resize(places, '0');
  std::string digits = whole + fraction;
  if (digits.empty()) digits = "0";

  bool up = false;
  if (!rest.empty() && rest[0] > '5') up = true;
  if (!rest.empty() && rest[0] == '5') {
    const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
    up = beyondHalf || (digits.back() - '0') % 2 == 1;
  }
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i];
    }
  }
  return DecimalText(negative, digits, places);
}

// Mantissa m and exponent part t ("E-2", "E+14") into `width` characters: cut the mantissa,
// round it to the decimals that fit, fill with zeros.
std::string FitMantissa(std::string m, const std::string& t, int width) {
  const int keep = std::max(0, width - static_cast<int>(t.size()) + 1);
  if (static_cast<int>(m.size()) > keep) m.resize(keep);
  const int places = std::max(0, width - static_cast<int>(t.size()) - 3);
  m = RoundMantissa(m, places);
  if (m.find('.') == std::string::npos) m += '.';
  while (m.size() + t.size() < static_cast<std::size_t>(width)) m += '0';
  return m + t;
}

}  // namespace

std::string FormatCoefficient(double x, int width) {
  // Callers never pass 0; a value that cannot be shown gives the "nothing usable" text.
  if (x == 0.0 || !std::isfinite(x)) return std::string(std::max(width, 0), ' ');

  const std::string s = NumberToText(x);
  std::string r;
  const std::size_t ePos = s.find('E');
  if (ePos != std::string::npos) {
    const int k = std::atoi(s.c_str() + ePos + 1);
    const std::string t = std::string("E") + s[ePos + 1] + ZeroPad(std::abs(k), 0);
    r = FitMantissa(s.substr(0, ePos), t, width);
  } else {
    const double magnitude = std::fabs(x);
    int e = static_cast<int>(std::trunc(std::log10(magnitude)));
    if (e < 0) e = 1 - e;
    const std::string t = (magnitude > 1 ? "E+" : "E-") + ZeroPad(e, 0);
    if (width - static_cast<int>(t.size()) <= e) {
      // 10^e is exact here (e <= 15), so the division is the correctly rounded x * 10^-e.
      r = FitMantissa(NumberToText(x / std::pow(10.0, e)), t, width);
    } else {
      r = s.substr(0, width);
      if (static_cast<int>(r.size()) < width) {
        if (r.find('.') == std::string::npos) r += '.';
        r.resize(width, '0');
      }
    }
  }
  if (x > 0) r[0] = '+';
  return r;
}

}  // namespace pellan
