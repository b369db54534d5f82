#include "editor/runtime/formatted.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pellan {
namespace {

// A magnitude as decimal digits: value = 0.digits x 10^point, no leading zeros; zero has no
// digits. Built from the number's 16-digit decimal form, on which all rounding works.
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  char text[40];
  std::snprintf(text, sizeof text, "%.15e", magnitude);  // d.ddddddddddddddde+XX
  d.digits = std::string(1, text[0]) + std::string(text + 2, 15);
  d.point = std::atoi(text + 18) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `count` leading digits; a 5 or more in the first dropped digit rounds the magnitude up.
Decimal KeepDigits(Decimal d, int count) {
  if (count >= static_cast<int>(d.digits.size())) return d;
  if (count < 0) return Decimal{};
  const bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up) {
    int i = count - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
  return d;
}

// Digit at a position counted from the decimal point: 0 the first digit before it, -1 the
// first after it.
char DigitAt(const Decimal& d, int place) {
  const int index = d.point - 1 - place;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[index];
}

std::string IntegerDigits(const Decimal& d) {
  std::string out;
  for (int place = d.point - 1; place >= 0; --place) out += DigitAt(d, place);
  return out;
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int place = -1; place >= -count; --place) out += DigitAt(d, place);
  return out;
}

std::string WithThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

enum class SignPlace { kFloating, kLeading, kTrailingMinus, kTrailingBoth };

struct NumericField {
  SignPlace sign = SignPlace::kFloating;
  int positions = 0;  // "#" and "," before the point
  bool thousands = false;
  bool hasPoint = false;
  int decimals = 0;
  bool exponent = false;

  int Width() const {
    return (sign == SignPlace::kFloating ? 0 : 1) + positions + (hasPoint ? 1 + decimals : 0) +
           (exponent ? 4 : 0);
  }
};

std::string RightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

std::string SignText(bool negative, SignPlace place) {
  if (negative) return "-";
  return place == SignPlace::kLeading || place == SignPlace::kTrailingBoth ? "+" : "";
}

std::string WithSign(const std::string& body, bool negative, SignPlace place) {
  if (place == SignPlace::kTrailingMinus) return body + (negative ? "-" : " ");
  if (place == SignPlace::kTrailingBoth) return body + SignText(negative, place);
  return SignText(negative, place) + body;
}

std::string FormatFixed(double value, const NumericField& field) {
  const Decimal exact = ToDecimal(std::fabs(value));
  const Decimal d = KeepDigits(exact, exact.point + field.decimals);
  const bool negative = value < 0 && !d.digits.empty();
  std::string integer = IntegerDigits(d);
  if (field.thousands) integer = WithThousands(integer);
  const std::string fraction = field.hasPoint ? "." + FractionDigits(d, field.decimals) : "";
  const int width = field.Width();
  if (!integer.empty()) return RightAligned(WithSign(integer + fraction, negative, field.sign), width);
  // A zero before the point only where a digit position is left for it.
  const std::string withZero = WithSign("0" + fraction, negative, field.sign);
  if (static_cast<int>(withZero.size()) <= width || !field.hasPoint) return RightAligned(withZero, width);
  const std::string withoutZero = WithSign(fraction, negative, field.sign);
  if (static_cast<int>(withoutZero.size()) <= width) return RightAligned(withoutZero, width);
  return "%" + withZero;
}

std::string FormatExponent(double value, const NumericField& field) {
  // Without a sign position of its own, the sign takes one of the digit positions.
  int leading = field.positions - (field.sign == SignPlace::kFloating ? 1 : 0);
  if (leading < 0) leading = 0;
  if (leading + field.decimals == 0) leading = 1;
  const Decimal exact = ToDecimal(std::fabs(value));
  const Decimal d = KeepDigits(exact, leading + field.decimals);
  const int exponent = d.digits.empty() ? 0 : d.point - leading;
  Decimal mantissa = d;
  mantissa.point = leading;
  std::string body = IntegerDigits(mantissa);
  if (field.hasPoint) body += "." + FractionDigits(mantissa, field.decimals);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  const bool negative = value < 0 && !d.digits.empty();
  const std::string text = WithSign(body, negative, field.sign) + exponentText;
  // A three-digit exponent widens the field by its extra digit; it is no overflow.
  const int width = field.Width() + (std::abs(exponent) >= 100 ? 1 : 0);
  return RightAligned(text, width);
}

std::string FormatNumber(double value, const NumericField& field) {
  if (!std::isfinite(value)) return "%" + std::string(std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf");
  return field.exponent ? FormatExponent(value, field) : FormatFixed(value, field);
}

// A number in the shortest form that reads back the same, for a number given to a text field.
std::string PlainNumber(double value) {
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

bool IsDigitPosition(std::string_view p, std::size_t i) { return i < p.size() && p[i] == '#'; }

// Reads a numeric field starting at i, if one starts there; i moves past it.
std::optional<NumericField> ReadNumericField(std::string_view p, std::size_t& i) {
  std::size_t at = i;
  NumericField field;
  if (p[at] == '+') {
    field.sign = SignPlace::kLeading;
    ++at;
  }
  const bool startsWithDigit = IsDigitPosition(p, at);
  const bool startsWithPoint = at < p.size() && p[at] == '.' && IsDigitPosition(p, at + 1);
  if (!startsWithDigit && !startsWithPoint) return std::nullopt;
  while (at < p.size() && (p[at] == '#' || (p[at] == ',' && field.positions > 0))) {
    if (p[at] == ',') field.thousands = true;
    ++field.positions;
    ++at;
  }
  if (at < p.size() && p[at] == '.') {
    field.hasPoint = true;
    ++at;
    while (IsDigitPosition(p, at)) {
      ++field.decimals;
      ++at;
    }
  }
  if (p.substr(at, 4) == "^^^^") {
    field.exponent = true;
    at += 4;
  }
  if (field.sign == SignPlace::kFloating && at < p.size() && (p[at] == '-' || p[at] == '+')) {
    field.sign = p[at] == '-' ? SignPlace::kTrailingMinus : SignPlace::kTrailingBoth;
    ++at;
  }
  i = at;
  return field;
}

// A field of the template: numeric, or text with a fixed width (0 = the whole string).
struct Field {
  std::optional<NumericField> numeric;
  int textWidth = 0;
};

// Reads the field starting at i, if any (i moves past it).
std::optional<Field> ReadField(std::string_view p, std::size_t& i) {
  const char c = p[i];
  if (c == '!') {
    ++i;
    return Field{std::nullopt, 1};
  }
  if (c == '&') {
    ++i;
    return Field{std::nullopt, 0};
  }
  if (c == '\\') {
    std::size_t at = i + 1;
    while (at < p.size() && p[at] == ' ') ++at;
    if (at < p.size() && p[at] == '\\') {
      const int width = static_cast<int>(at - i + 1);
      i = at + 1;
      return Field{std::nullopt, width};
    }
    return std::nullopt;
  }
  if (c == '#' || c == '.' || c == '+') {
    if (auto numeric = ReadNumericField(p, i)) return Field{numeric, 0};
  }
  return std::nullopt;
}

std::string FormatText(const std::string& text, int width) {
  if (width == 0) return text;
  if (width == 1) return text.empty() ? " " : text.substr(0, 1);
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string FormatItemInField(const FormatItem& item, const Field& field) {
  if (field.numeric) {
    if (const double* number = std::get_if<double>(&item)) return FormatNumber(*number, *field.numeric);
    // Text given to a numeric field: right-aligned in the field's width, "%" when too long.
    return RightAligned(std::get<std::string>(item), field.numeric->Width());
  }
  if (const std::string* text = std::get_if<std::string>(&item)) return FormatText(*text, field.textWidth);
  return FormatText(PlainNumber(std::get<double>(item)), field.textWidth);
}

}  // namespace

std::string FormatUsing(std::string_view pattern, const std::vector<FormatItem>& items) {
  std::string out;
  std::size_t next = 0;
  bool fieldSeen = false;
  for (std::size_t i = 0;;) {
    if (i >= pattern.size()) {
      // Items left over start the template again, as long as it has fields to take them.
      if (next >= items.size() || !fieldSeen) return out;
      i = 0;
    }
    if (pattern[i] == '_') {
      if (i + 1 < pattern.size()) ++i;
      out += pattern[i++];
      continue;
    }
    std::size_t after = i;
    const auto field = ReadField(pattern, after);
    if (!field) {
      out += pattern[i++];
      continue;
    }
    if (next >= items.size()) return out;
    fieldSeen = true;
    out += FormatItemInField(items[next++], *field);
    i = after;
  }
}

}  // namespace pellan
