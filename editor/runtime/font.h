#pragma once
// The 8 x 8 character font: the console font Uni2-VGA8.psf.gz (Debian package
// console-setup-linux), looked up through its Unicode table for every MIK byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pellan {

inline constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

class Font {
 public:
  // Loads the font; on failure returns nothing and sets error to a one-line message that
  // names the package to install.
  static std::optional<Font> Load(const std::string& path, std::string& error);
  // kDefaultFontPath; the Cyrillic letters, and the box characters that it draws alike, are
  // taken from a Cyrillic companion font of the same package when that is there.
  static std::optional<Font> LoadDefault(std::string& error);

  // Row r (0 = top) of the glyph of a MIK byte; bit 7 is the leftmost pixel.
  std::uint8_t Row(unsigned char mik, int r) const { return glyphs_[mik][r]; }

 private:
  void TakeCompanionGlyphs(const std::string& companionPath);

  std::array<std::array<std::uint8_t, 8>, 256> glyphs_{};
};

}  // namespace pellan
