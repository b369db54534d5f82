#pragma once
// Pictures written as PNG files, compressed for speed: plots, exported schematics and
// screenshots are flat colour or line art, which packs well even so.
#include <cstdio>
#include <functional>
#include <string>

namespace common {

enum class PngColour { kGrey = 1, kRgb = 3, kRgba = 4 };  // the bytes of one pixel

struct PngLayout {
  int width = 0;
  int height = 0;
  PngColour colour = PngColour::kRgb;
  int dotsPerInch = 0;  // 0: no resolution recorded
};

// The bytes of row y, top row 0: width pixels of the layout's colour. The pointer needs to
// last only until the next call.
using PngRow = std::function<const unsigned char*(int y)>;

// Writes the picture to an open file; false with the reason in error.
bool WritePng(std::FILE* file, const PngLayout& layout, const PngRow& row, std::string& error);

// The same into a file of that name, created or replaced.
bool WritePngFile(const std::string& path, const PngLayout& layout, const PngRow& row,
                  std::string& error);

}  // namespace common
