#include "analyser/text/character_set.h"

namespace korvel {

char32_t DisplayedCharacter(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  if (byte >= 0x80 && byte <= 0xBF) return U'\u0410' + (byte - 0x80);  // А..я
  if (byte == 0xC4) return U'\u2500';                                  // ─ of the fraction line
  if (byte == 0xF9) return U'\u2219';                                  // ∙ joining coefficients
  return U'?';
}

std::string DisplayedUtf8(unsigned char byte) {
  const char32_t c = DisplayedCharacter(byte);
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace korvel
