#include "editor/runtime/font.h"

#include <gtest/gtest.h>

#include <bit>

#include <cstdio>
#include <fstream>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

bool Empty(const Font& font, unsigned char c) {
  for (int r = 0; r < 8; ++r) {
    if (font.Row(c, r) != 0) return false;
  }
  return true;
}

bool SameGlyph(const Font& font, unsigned char a, unsigned char b) {
  for (int r = 0; r < 8; ++r) {
    if (font.Row(a, r) != font.Row(b, r)) return false;
  }
  return true;
}

TEST(Font, LatinAndCyrillicLettersHaveDistinctGlyphs) {
  std::string error;
  const auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font.has_value()) << error;
  EXPECT_TRUE(error.empty());
  const unsigned char a = 'A', zhe = 0x86;
  EXPECT_FALSE(Empty(*font, a));
  EXPECT_FALSE(Empty(*font, zhe));
  EXPECT_FALSE(SameGlyph(*font, a, zhe));
  EXPECT_TRUE(Empty(*font, ' '));
  // The box block and the arrows the help screen uses are in the font, not replaced by "?".
  for (int c : {0xC4, 0xC7, 0xCF, 0xD3, 0xDB, 24, 25, 26, 27, 0xF9}) {
    EXPECT_FALSE(SameGlyph(*font, static_cast<unsigned char>(c), '?')) << std::hex << c;
  }
  // Top row of the full block is all set, the upper half block's bottom row empty.
  EXPECT_EQ(font->Row(0xDB, 0), 0xFF);
  EXPECT_EQ(font->Row(0xDF, 7), 0x00);
}

TEST(Font, LettersAndLinesTheMainFontDrawsAlikeAreToldApart) {
  std::string error;
  const auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font.has_value()) << error;
  for (const char* pair : {"Г├", "║│", "╗┐", "═─", "╚└"}) {
    const std::string mik = Mik(pair);
    EXPECT_FALSE(SameGlyph(*font, mik[0], mik[1])) << pair;
  }
}

TEST(Font, CyrillicLettersHaveTheirOwnShapes) {
  std::string error;
  const auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font.has_value()) << error;
  // П is a bar on two legs: its top row is its widest, its bottom row empty.
  const unsigned char pe = static_cast<unsigned char>(Mik("П")[0]);
  EXPECT_GE(std::popcount(font->Row(pe, 0)), 6);
  EXPECT_EQ(font->Row(pe, 7), 0);
  // Ф has a stem through its middle column above and below the bowl.
  const unsigned char ef = static_cast<unsigned char>(Mik("Ф")[0]);
  EXPECT_NE(font->Row(ef, 0), 0);
  EXPECT_NE(font->Row(ef, 6) & font->Row(ef, 0), 0);
}

TEST(Font, MissingOrBrokenFileGivesAOneLineMessageNamingThePackage) {
  const std::string broken = testing::TempDir() + "broken_font.psf.gz";
  std::ofstream(broken) << "not a font at all";
  for (const std::string& path : {std::string("/nonexistent/font.psf.gz"), broken}) {
    std::string error;
    EXPECT_FALSE(Font::Load(path, error).has_value());
    EXPECT_NE(error.find("console-setup-linux"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  std::remove(broken.c_str());
}

}  // namespace
}  // namespace pellan
