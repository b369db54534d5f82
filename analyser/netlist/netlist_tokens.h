#pragma once
// Cutting a netlist line into fields and converting the fields to numbers.
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvel {

// The next field of the line behind position (0 = before the first character); moves the
// position behind it. Only the blank separates; a "*" that starts a field ends the line's
// fields, a "*" directly after a field only ends that field. No field: nullopt.
std::optional<std::string_view> NextToken(std::string_view line, std::size_t& position);

enum class NumberStatus { kOk, kUnreadable, kOutOfRange };

struct IntegerField {
  NumberStatus status = NumberStatus::kUnreadable;
  int value = 0;  // 0 unless kOk
};

// Optional sign, then decimal digits or "$" and hexadecimal digits; -32768 to 32767.
IntegerField ParseInteger(std::string_view token);

struct RealField {
  NumberStatus status = NumberStatus::kUnreadable;
  double value = 0.0;  // 0.0 unless kOk
};

// Optional sign, digits, optional "." and digits, optional E and an exponent below 4999 in
// magnitude. A number of that form that a 64-bit float cannot hold is kOutOfRange.
RealField ParseReal(std::string_view token);

}  // namespace korvel
