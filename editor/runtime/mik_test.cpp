/*
 * Checks the MIK conversions by sending bytes to Unicode and back, which exposes a code point that
 * stands in the tables twice. Two swapped entries would still pass that, so a list of named
 * characters pins actual codes. The remaining tests cover whole texts, replacement by '?' and
 * upper case.
 */
#include "editor/runtime/mik.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(Mik, EveryCyrillicAndBoxByteRoundTrips) {
  for (int byte = 0x80; byte <= 0xDF; ++byte) {
    const char32_t c = MikToUnicode(static_cast<unsigned char>(byte));
    EXPECT_EQ(UnicodeToMik(c), byte) << std::hex << byte;
    const std::string mik(1, static_cast<char>(byte));
    // Adds the UTF-8 encoder and decoder to the round trip.
    EXPECT_EQ(Mik(MikToUtf8(mik)), mik) << std::hex << byte;
  }
}

TEST(Mik, EveryByteHasItsOwnCodePointExceptTheSecondSection) {
  EXPECT_EQ(MikToUnicode(0x15), MikToUnicode(0xD6));  // "§" twice; the box block's wins
  for (int byte = 1; byte < 256; ++byte) {
    // 0x15 comes back as 0xD6, so it cannot return to itself.
    if (byte == 0x15) continue;
    EXPECT_EQ(UnicodeToMik(MikToUnicode(static_cast<unsigned char>(byte))), byte) << std::hex << byte;
  }
}

TEST(Mik, NamedCodes) {
  struct Case {
    const char* utf8;
    int mik;
  };
  for (const Case c : {Case{"А", 0x80}, Case{"Ж", 0x86}, Case{"я", 0xBF}, Case{"└", 0xC0},
                       Case{"─", 0xC4}, Case{"║", 0xC7}, Case{"┐", 0xCF}, Case{"│", 0xD3},
                       Case{"┌", 0xDA}, Case{"▀", 0xDF}, Case{"∙", 0xF9}, Case{"↑", 24},
                       Case{"↓", 25}, Case{"→", 26}, Case{"←", 27}, Case{"A", 'A'}}) {
    EXPECT_EQ(Mik(c.utf8), std::string(1, static_cast<char>(c.mik))) << c.utf8;
  }
}

TEST(Mik, TextsConvertBothWaysAndUnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(MikToUtf8(Mik("Схема: ФИЛТЪР 1")), "Схема: ФИЛТЪР 1");
  EXPECT_EQ(Mik("a€b"), "a?b");
  // C3 announces a continuation byte that y is not, so only C3 becomes '?' and y is read afresh;
  // FF can't start a sequence.
  EXPECT_EQ(Mik(std::string("x\xC3y\xFF", 4)), "x?y?");  // malformed UTF-8
}

TEST(Mik, UpperCaseChangesOnlyLatinLetters) {
  // '{' directly follows 'z' in ASCII and so tests the upper end of the range.
  EXPECT_EQ(UpperCase(Mik("abz{ Схема 09")), Mik("ABZ{ Схема 09"));
}

}  // namespace
}  // namespace pellan
