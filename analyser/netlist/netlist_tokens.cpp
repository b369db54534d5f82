/*
 * Cuts a netlist line into fields and turns single fields into integers or reals. The caller keeps
 * the position and passes it to NextToken until nullopt comes back; the fields are views into the
 * line, so the line must outlive them. ParseInteger and ParseReal judge a whole field, and one
 * stray character makes it kUnreadable. Whatever the reason for refusing a field, its value is 0.
 */
#include "analyser/netlist/netlist_tokens.h"

#include <charconv>
#include <string>

namespace korvel {
namespace {

constexpr int kSmallestInteger = -32768;
constexpr int kLargestInteger = 32767;
constexpr int kExponentLimit = 4999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Counts the digits at the front of text, starting at position.
std::size_t DigitRun(std::string_view text, std::size_t position) {
  std::size_t end = position;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - position;
}

}  // namespace

std::optional<std::string_view> NextToken(std::string_view line, std::size_t& position) {
  while (position < line.size() && line[position] == ' ') ++position;
  // The position stays on the "*", so further calls on the same line give nullopt again and a
  // caller may go on asking for missing fields.
  if (position >= line.size() || line[position] == '*') return std::nullopt;
  const std::size_t start = position;
  while (position < line.size() && line[position] != ' ' && line[position] != '*') ++position;
  const std::string_view token = line.substr(start, position - start);
  // The position stays on the character that ended the field, so the next field starts
  // behind it: a "*" right after a field separates and starts no comment.
  if (position < line.size()) ++position;
  return token;
}

IntegerField ParseInteger(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (!token.empty() && token[0] == '$') {
    base = 16;
    token.remove_prefix(1);
  }
  if (token.empty()) return {};
  // Accumulate with a ceiling, so that a long run of digits cannot overflow.
  long magnitude = 0;
  for (const char c : token) {
    const int digit = base == 16 ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (digit < 0) return {};
    // The ceiling is one above the largest integer, so that 32768 is still held for -32768. For
    // 999999 the magnitude stops at 99999, already out of range, while the loop goes on checking
    // the remaining characters.
    if (magnitude <= kLargestInteger + 1) magnitude = magnitude * base + digit;
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < kSmallestInteger || value > kLargestInteger) {
    return {NumberStatus::kOutOfRange, 0};
  }
  return {NumberStatus::kOk, static_cast<int>(value)};
}

RealField ParseReal(std::string_view token) {
  if (token.empty()) return {};
  std::size_t position = 0;
  if (position < token.size() && (token[position] == '+' || token[position] == '-')) ++position;
  // std::from_chars reads a leading minus but no plus, so only the plus is skipped.
  const std::size_t numberStart = token[0] == '+' ? 1 : 0;
  std::size_t mantissaDigits = DigitRun(token, position);
  position += mantissaDigits;
  if (position < token.size() && token[position] == '.') {
    ++position;
    const std::size_t fraction = DigitRun(token, position);
    mantissaDigits += fraction;
    position += fraction;
  }
  // Besides "." and "E5" this turns away "inf" and "nan", which std::from_chars would accept.
  if (mantissaDigits == 0) return {};
  if (position < token.size() && (token[position] == 'E' || token[position] == 'e')) {
    ++position;
    if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
      ++position;
    }
    const std::size_t exponentDigits = DigitRun(token, position);
    if (exponentDigits == 0) return {};
    long exponent = 0;
    for (std::size_t i = position; i < position + exponentDigits; ++i) {
      // Growth stops at the limit, so the exponent never passes 49989 however many digits follow;
      // 1E49990 stops at 4999 and is refused below.
      if (exponent < kExponentLimit) exponent = exponent * 10 + (token[i] - '0');
    }
    if (exponent >= kExponentLimit) return {};
    position += exponentDigits;
  }
  if (position != token.size()) return {};

  double value = 0.0;
  const char* first = token.data() + numberStart;
  const char* last = token.data() + token.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Reported for numbers too small as well as too large: 1E-400 ends here just as 1E999 does.
  if (error == std::errc::result_out_of_range) return {NumberStatus::kOutOfRange, 0.0};
  if (error != std::errc() || end != last) return {};
  return {NumberStatus::kOk, value};
}

}  // namespace korvel
