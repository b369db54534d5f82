/*
 * Builds small fonts byte by byte, writes them to a temporary file and reads them back through
 * ReadPsfFont. The accepted fonts cover both versions, one gzip-compressed and one plain, and are
 * checked by looking up code points. The rejected ones must give no font and a reason.
 */
#include "editor/runtime/psf_font.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>

namespace pellan {
namespace {

// All eight rows of glyph g hold the byte g, so a test can tell from any row which glyph it got.
std::string Glyphs(int count) {
  std::string bytes;
  for (int g = 0; g < count; ++g) bytes += std::string(8, static_cast<char>(g));
  return bytes;
}

std::string Le32(unsigned v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

class PsfFontTest : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(path_.c_str()); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the test reads it.
  void WritePlain(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  void WriteGzip(const std::string& bytes) {
    gzFile file = gzopen(path_.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
  }
  // One file per test process: ctest runs the tests of this fixture side by side.
  std::string path_ = testing::TempDir() + "psf_font_test_" + std::to_string(::getpid()) + ".psf";
};

TEST_F(PsfFontTest, VersionOneWithUnicodeTableAndSequences) {
  // 256 glyphs; glyph 1 stands for U+0041 and U+0410, glyph 2 has a sequence after U+0042.
  std::string table;
  for (int g = 0; g < 256; ++g) {
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    if (g == 1) table += std::string("\x41\x00\x10\x04", 4);
    // Little-endian entries: U+0042, the sequence mark 0xFFFE, then U+0043 and U+0301 as the
    // sequence.
    if (g == 2) table += std::string("\x42\x00\xFE\xFF\x43\x00\x01\x03", 8);
    table += "\xFF\xFF";
  }
  // Mode 0x02 asks for a Unicode table and leaves bit 0 clear, hence 256 glyphs; 0x08 is the glyph
  // height.
  WriteGzip(std::string("\x36\x04\x02\x08", 4) + Glyphs(256) + table);
  std::string why;
  const auto font = ReadPsfFont(path_, why);
  ASSERT_TRUE(font.has_value()) << why;
  EXPECT_EQ(font->glyphs.size(), 256u);
  EXPECT_EQ(font->GlyphIndex(U'A'), 1u);
  EXPECT_EQ(font->GlyphIndex(U'\u0410'), 1u);
  EXPECT_EQ(font->GlyphIndex(U'B'), 2u);
  EXPECT_FALSE(font->GlyphIndex(U'C').has_value());  // only part of a sequence
  EXPECT_EQ(font->glyphs[2][0], 2);
}

TEST_F(PsfFontTest, VersionTwoWithUtf8Table) {
  // After the magic come version 0, header size 32, flags 1 (table present), 3 glyphs, 8 bytes per
  // glyph, height 8 and width 8.
  std::string header = std::string("\x72\xB5\x4A\x86", 4) + Le32(0) + Le32(32) + Le32(1) +
                       Le32(3) + Le32(8) + Le32(8) + Le32(8);
  // One, two and three byte characters, so each of these lengths is decoded once: U+0061, U+0416
  // and U+2502.
  const std::string table = std::string("a\xFF") + "\xD0\x96\xFF" + "\xE2\x94\x82\xFF";
  WritePlain(header + Glyphs(3) + table);
  std::string why;
  const auto font = ReadPsfFont(path_, why);
  ASSERT_TRUE(font.has_value()) << why;
  EXPECT_EQ(font->GlyphIndex(U'a'), 0u);
  EXPECT_EQ(font->GlyphIndex(U'Ж'), 1u);
  EXPECT_EQ(font->GlyphIndex(U'│'), 2u);
}

TEST_F(PsfFontTest, RejectsOtherSizesAndShortFiles) {
  const std::string tall = std::string("\x72\xB5\x4A\x86", 4) + Le32(0) + Le32(32) + Le32(0) +
                           Le32(1) + Le32(16) + Le32(16) + Le32(8);
  // In turn: version 1 with height 16, ten glyphs where 256 are due (84 bytes instead of 2052),
  // version 2 with height 16, a cut-off magic and an empty file.
  for (const std::string& bytes : {std::string("\x36\x04\x00\x10", 4) + Glyphs(256),
                                   std::string("\x36\x04\x00\x08", 4) + Glyphs(10), tall,
                                   std::string("\x72\xB5", 2), std::string()}) {
    WritePlain(bytes);
    std::string why;
    EXPECT_FALSE(ReadPsfFont(path_, why).has_value());
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace pellan
