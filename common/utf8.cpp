/*
 * Converts single code points to and from UTF-8 by moving six bits per continuation byte, with the
 * lead byte's high bits giving the sequence length. The two functions share no state.
 */
#include "common/utf8.h"

namespace common {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, splits into 2, 0x02 and 0x2C and is written as E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length) {
  // Plain char may be signed, which would spoil the comparison with 0x80.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  int extra = 0;
  char32_t value = 0;
  if (first < 0x80) {
    length = 1;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1, value = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2, value = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3, value = first & 0x07;
  } else {
    return std::nullopt;
  }
  // Checked before the loop so that it cannot read past the end.
  if (text.size() < static_cast<std::size_t>(extra) + 1) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Set only on success; after a failure the caller's length is unchanged.
  length = static_cast<std::size_t>(extra) + 1;
  return value;
}

}  // namespace common
