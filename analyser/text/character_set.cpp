/*
 * Turns single code-page bytes into Unicode characters by range, with a question mark for the
 * rest, and encodes them as UTF-8.
 */
#include "analyser/text/character_set.h"

#include "common/utf8.h"

namespace korvel {

char32_t DisplayedCharacter(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  // 0xBF lies 63 past 0x80 and gives U+044F.
  if (byte >= 0x80 && byte <= 0xBF) return U'\u0410' + (byte - 0x80);  // А..я
  if (byte == 0xC4) return U'\u2500';                                  // ─ of the fraction line
  if (byte == 0xF9) return U'\u2219';                                  // ∙ joining coefficients
  return U'?';
}

std::string DisplayedUtf8(unsigned char byte) {
  std::string out;
  common::AppendUtf8(out, DisplayedCharacter(byte));
  return out;
}

}  // namespace korvel
