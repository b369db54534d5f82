#pragma once
// PSF console fonts (versions 1 and 2, gzip-compressed or not) with 8 x 8 glyphs, and their
// Unicode tables.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellan {

struct PsfFont {
  std::vector<std::array<std::uint8_t, 8>> glyphs;
  std::map<char32_t, std::size_t> glyphOf;  // empty when the file has no Unicode table

  // Glyph shown for a code point (without a table, the glyph of that number), if any.
  std::optional<std::size_t> GlyphIndex(char32_t codePoint) const;
};

// Reads the file; on failure returns nothing and sets why to a short reason.
std::optional<PsfFont> ReadPsfFont(const std::string& path, std::string& why);

}  // namespace pellan
