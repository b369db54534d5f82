#pragma once
// The screen as a picture: graphics mode as black and white, text mode in the 16 colours of
// the colour adapter, drawn with the screen's 8 x 8 font. Shared by the window and the
// screenshots.
#include <array>
#include <cstdint>
#include <vector>

#include "editor/runtime/screen.h"

namespace pellan {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Colours 0..15 of the text mode.
extern const std::array<Rgb, 16> kTextPalette;

// Screen::kWidth x Screen::kHeight pixels, rows top to bottom, 3 bytes (R, G, B) per pixel.
std::vector<std::uint8_t> RenderScreenRgb(const Screen& screen);

}  // namespace pellan
