/*
 * Turns the screen in memory into a packed RGB image, three bytes a pixel, rows top to bottom.
 * RenderScreenRgb sizes the buffer and chooses by mode: mode 0 draws character cells from font and
 * palette, any other mode copies the bitmap as white on black. Both paths write through Put, which
 * checks no bounds and relies on their loops staying inside the screen.
 */
#include "editor/runtime/screen_image.h"

namespace pellan {

const std::array<Rgb, 16> kTextPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

void Put(std::vector<std::uint8_t>& image, int x, int y, Rgb colour) {
  // Pixel (1, 2) starts at byte (2 * 640 + 1) * 3 = 3843.
  const std::size_t at = (static_cast<std::size_t>(y) * Screen::kWidth + x) * 3;
  image[at] = colour.red, image[at + 1] = colour.green, image[at + 2] = colour.blue;
}

void RenderGraphics(const Screen& screen, std::vector<std::uint8_t>& image) {
  constexpr Rgb kBlack{0, 0, 0}, kWhite{0xFF, 0xFF, 0xFF};
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) Put(image, x, y, screen.Pixel(x, y) ? kWhite : kBlack);
  }
}

void RenderText(const Screen& screen, std::vector<std::uint8_t>& image) {
  const Font& font = screen.GetFont();
  for (int row = 1; row <= Screen::kTextRows; ++row) {
    for (int column = 1; column <= Screen::kTextColumns; ++column) {
      const TextCell& cell = screen.TextAt(row, column);
      // The mask keeps the index inside the 16 entries whatever the cell holds.
      const Rgb foreground = kTextPalette[cell.foreground & 15];
      const Rgb background = kTextPalette[cell.background & 15];
      const bool cursorHere = screen.TextCursorVisible() && screen.CurrentRow() == row &&
                              screen.CurrentColumn() == column;
      for (int r = 0; r < 8; ++r) {
        // The cursor is the underline of its cell, as on the colour adapter.
        const std::uint8_t bits = (cursorHere && r >= 6) ? 0xFF : font.Row(cell.character, r);
        // The top bit is the leftmost pixel. The cell at row 25, column 80 starts at (632, 192)
        // and so ends exactly at the last pixel, (639, 199).
        for (int bit = 0; bit < 8; ++bit) {
          Put(image, (column - 1) * 8 + bit, (row - 1) * 8 + r,
              (bits & (0x80 >> bit)) ? foreground : background);
        }
      }
    }
  }
}

}  // namespace

std::vector<std::uint8_t> RenderScreenRgb(const Screen& screen) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 3);
  if (screen.Mode() == 0) {
    RenderText(screen, image);
  } else {
    RenderGraphics(screen, image);
  }
  return image;
}

}  // namespace pellan
