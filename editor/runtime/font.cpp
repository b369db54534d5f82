#include "editor/runtime/font.h"

#include "editor/runtime/mik.h"
#include "editor/runtime/psf_font.h"

namespace pellan {
namespace {

// Same package and folder as the default font, drawn for Cyrillic. The default font shares
// its Cyrillic letters with look-alikes, some of them badly (its П and Ф are the glyphs of a
// box corner piece), and draws some pairs of the box block with one glyph (its Г is a ├, its
// double lines are single). The Cyrillic letters are taken from this font, and so is each box
// character that the default font cannot tell from another.
constexpr const char* kCompanionFontPath = "/usr/share/consolefonts/FullCyrSlav-VGA8.psf.gz";
constexpr int kCyrillicFirst = 0x80, kCyrillicLast = 0xBF;
constexpr int kBlockFirst = 0x80, kBlockLast = 0xDF;

std::string LoadFailure(const std::string& path, const std::string& why) {
  return "Cannot read the font " + path + " (" + why +
         "); install the Debian package console-setup-linux";
}

}  // namespace

std::optional<Font> Font::Load(const std::string& path, std::string& error) {
  std::string why;
  const auto psf = ReadPsfFont(path, why);
  if (!psf) {
    error = LoadFailure(path, why);
    return std::nullopt;
  }
  Font font;
  const auto replacement = psf->GlyphIndex(U'?');
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = MikToUnicode(static_cast<unsigned char>(byte));
    if (c == 0) continue;  // NUL shows as an empty cell
    auto index = psf->GlyphIndex(c);
    if (!index) index = replacement;
    if (index) {
      font.glyphs_[byte] = psf->glyphs[*index];
    } else {
      font.glyphs_[byte].fill(0xFF);  // a visible block when even "?" is missing
    }
  }
  error.clear();
  return font;
}

void Font::TakeCompanionGlyphs(const std::string& companionPath) {
  std::string why;
  const auto companion = ReadPsfFont(companionPath, why);
  if (!companion) return;  // the default font alone still shows every character
  auto companionGlyph = [&](int byte) {
    return companion->GlyphIndex(MikToUnicode(static_cast<unsigned char>(byte)));
  };
  const auto shared = glyphs_;
  for (int a = kCyrillicFirst; a <= kCyrillicLast; ++a) {
    if (const auto index = companionGlyph(a)) glyphs_[a] = companion->glyphs[*index];
  }
  for (int a = kCyrillicLast + 1; a <= kBlockLast; ++a) {
    for (int b = kBlockFirst; b <= kBlockLast; ++b) {
      if (a == b || shared[a] != shared[b]) continue;
      const auto ga = companionGlyph(a), gb = companionGlyph(b);
      if (ga && gb && companion->glyphs[*ga] != companion->glyphs[*gb]) {
        glyphs_[a] = companion->glyphs[*ga];
      }
    }
  }
}

std::optional<Font> Font::LoadDefault(std::string& error) {
  auto font = Load(kDefaultFontPath, error);
  if (font) font->TakeCompanionGlyphs(kCompanionFontPath);
  return font;
}

}  // namespace pellan
