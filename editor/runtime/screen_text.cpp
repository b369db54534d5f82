#include "editor/runtime/screen_text.h"

#include <array>
#include <cstdint>

namespace pellan {
namespace {

using CellPixels = std::array<std::uint8_t, 8>;

CellPixels ReadCell(const Screen& screen, int row, int column) {
  CellPixels rows{};
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (screen.Pixel((column - 1) * 8 + b, (row - 1) * 8 + r) != 0) rows[r] |= 0x80 >> b;
    }
  }
  return rows;
}

bool GlyphMatches(const Font& font, unsigned char c, const CellPixels& rows) {
  for (int r = 0; r < 8; ++r) {
    if (font.Row(c, r) != rows[r]) return false;
  }
  return true;
}

unsigned char CharacterOfCell(const Screen& screen, int row, int column) {
  const CellPixels rows = ReadCell(screen, row, column);
  if (rows == CellPixels{}) return ' ';
  const Font& font = screen.GetFont();
  const unsigned char printed = screen.TextAt(row, column).character;
  if (GlyphMatches(font, printed, rows)) return printed;
  // Printable ASCII first, then the upper half, then the control pictures.
  for (int i = 0x20; i < 0x120; ++i) {
    const auto c = static_cast<unsigned char>(i & 0xFF);
    if (GlyphMatches(font, c, rows)) return c;
  }
  return 0;
}

}  // namespace

std::string ScreenText(const Screen& screen, int row, int column, int length) {
  std::string text;
  if (row < 1 || row > Screen::kTextRows) return text;
  for (int k = column < 1 ? 1 : column; k < column + length && k <= Screen::kTextColumns; ++k) {
    text += static_cast<char>(screen.Mode() == 0 ? screen.TextAt(row, k).character
                                                 : CharacterOfCell(screen, row, k));
  }
  return text;
}

}  // namespace pellan
