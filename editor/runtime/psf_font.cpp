/*
 * Loads a console font into glyph bitmaps plus a map from code points to glyph indexes.
 * ReadPsfFont decompresses the whole file into memory, then picks the parser by the leading magic
 * bytes. The parser checks sizes before it copies glyphs, and reads the Unicode table that follows
 * them if the header announces one. An empty reason string means success throughout, and
 * GlyphIndex later answers from the filled map or, without one, from the glyph count.
 */
#include "editor/runtime/psf_font.h"

#include <zlib.h>

namespace pellan {
namespace {

constexpr int kGlyphSize = 8;

// zlib passes a file without a gzip header through unchanged, so plain and compressed fonts take
// the same path.
bool ReadGzip(const std::string& path, std::vector<unsigned char>& data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char buffer[16384];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + got);
  // gzread gives 0 at the end of the data and a negative number on an error; both end the loop,
  // but only 0 means that everything was read.
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

// The caller must have checked that at + 3 lies inside d. The top byte is made unsigned before the
// shift, because 0x80 or more shifted by 24 does not fit a signed int.
unsigned Le32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<unsigned>(d[at + 3]) << 24);
}

// Returns an empty string on success, else the reason.
std::string ParsePsf1(const std::vector<unsigned char>& d, PsfFont& font) {
  const int mode = d[2];
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  if (d[3] != kGlyphSize) return "glyphs are not 8 pixels high";
  std::size_t at = 4;
  // With 256 glyphs this asks for 4 + 256 * 8 = 2052 bytes, so the copy loop below needs no checks
  // of its own.
  if (d.size() < at + count * kGlyphSize) return "file too short";
  for (std::size_t g = 0; g < count; ++g, at += kGlyphSize) {
    std::array<std::uint8_t, 8> rows{};
    for (int r = 0; r < kGlyphSize; ++r) rows[r] = d[at + r];
    font.glyphs.push_back(rows);
  }
  if ((mode & 0x06) == 0) return "";
  // Unicode table: per glyph 16-bit entries up to 0xFFFF; 0xFFFE starts combining sequences,
  // which an 8 x 8 cell cannot use.
  for (std::size_t g = 0; g < count && at + 1 < d.size(); ++g) {
    bool inSequence = false;
    while (at + 1 < d.size()) {
      const unsigned value = d[at] | (d[at + 1] << 8);
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      // emplace keeps the first entry, so a code point listed under two glyphs stays with the
      // lower one.
      if (!inSequence) font.glyphOf.emplace(value, g);
    }
  }
  return "";
}

std::string ParsePsf2(const std::vector<unsigned char>& d, PsfFont& font) {
  if (d.size() < 32) return "file too short";
  const unsigned headerSize = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16);
  const unsigned bytesPerGlyph = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
  if (height != kGlyphSize || width != kGlyphSize || bytesPerGlyph != kGlyphSize) {
    return "glyphs are not 8 x 8 pixels";
  }
  std::size_t at = headerSize;
  // The cap on count bounds the glyph data at 65536 * 8 = 524288 bytes, whatever the header
  // claims.
  if (count > 65536 || d.size() < at + std::size_t{count} * kGlyphSize) return "file too short";
  for (unsigned g = 0; g < count; ++g, at += kGlyphSize) {
    std::array<std::uint8_t, 8> rows{};
    for (int r = 0; r < kGlyphSize; ++r) rows[r] = d[at + r];
    font.glyphs.push_back(rows);
  }
  if ((flags & 0x01) == 0) return "";
  // Unicode table: per glyph UTF-8 characters up to 0xFF; 0xFE starts sequences.
  for (unsigned g = 0; g < count && at < d.size(); ++g) {
    bool inSequence = false;
    while (at < d.size()) {
      const unsigned char lead = d[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      // The shifted mask drops the length bits of the lead byte. For D0 96, extra is 1 and the
      // mask 0x1F, leaving 0x10; the next byte adds 0x16, giving (0x10 << 6) | 0x16 = 0x416.
      char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
      ++at;
      for (; extra > 0 && at < d.size(); --extra, ++at) c = (c << 6) | (d[at] & 0x3F);
      if (!inSequence) font.glyphOf.emplace(c, g);
    }
  }
  return "";
}

}  // namespace

std::optional<std::size_t> PsfFont::GlyphIndex(char32_t codePoint) const {
  if (glyphOf.empty()) {
    if (codePoint < glyphs.size()) return codePoint;
    return std::nullopt;
  }
  const auto found = glyphOf.find(codePoint);
  if (found == glyphOf.end()) return std::nullopt;
  return found->second;
}

std::optional<PsfFont> ReadPsfFont(const std::string& path, std::string& why) {
  std::vector<unsigned char> data;
  if (!ReadGzip(path, data)) {
    why = "missing or unreadable";
    return std::nullopt;
  }
  PsfFont psf;
  // The size test must come first: it also covers the mode and height bytes that ParsePsf1 reads
  // unchecked.
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    why = ParsePsf1(data, psf);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
             data[3] == 0x86) {
    why = ParsePsf2(data, psf);
  } else {
    why = "not a PSF font";
  }
  if (!why.empty()) return std::nullopt;
  return psf;
}

}  // namespace pellan
