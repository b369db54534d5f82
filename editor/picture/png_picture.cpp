#include "editor/picture/png_picture.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/png_file.h"

namespace pellan {
namespace {

// Coverage `top` laid over `below`, rounded as pixman rounds its 8-bit OVER.
unsigned Over(unsigned top, unsigned below) {
  // Divides by 255, rounded, with shifts alone: top 128 over below 128 gives product 16384, then
  // 64, so 192.
  const unsigned product = below * (255 - top) + 0x80;
  return top + (((product >> 8) + product) >> 8);
}

// Eight pixels at a time where no label is, which is nearly everywhere.
void WriteLabelledRow(const unsigned char* coverage, const unsigned char* label, int width,
                      unsigned char* row) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    std::uint64_t labels, ink;
    std::memcpy(&labels, label + x, 8);
    std::memcpy(&ink, coverage + x, 8);
    if (labels == 0) {
      ink = ~ink;
      std::memcpy(row + x, &ink, 8);
    } else {
      for (int i = x; i < x + 8; ++i) row[i] = static_cast<unsigned char>(255 - Over(label[i], coverage[i]));
    }
  }
  for (; x < width; ++x) row[x] = static_cast<unsigned char>(255 - Over(label[x], coverage[x]));
}

}  // namespace

bool WritePicturePng(cairo_surface_t* image, cairo_surface_t* labels, int dpi, std::FILE* file, std::string& error) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const unsigned char* labelData = nullptr;
  if (labels != nullptr) {
    cairo_surface_flush(labels);
    labelData = cairo_image_surface_get_data(labels);
  }
  // The surface holds the ink's coverage; the PNG, black ink on white, its inverse.
  std::vector<unsigned char> row(static_cast<std::size_t>(width));
  const auto fillRow = [&](int y) {
    const std::size_t offset = static_cast<std::size_t>(y) * stride;
    const unsigned char* coverage = data + offset;
    if (labelData == nullptr) {
      for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(255 - coverage[x]);
    } else {
      WriteLabelledRow(coverage, labelData + offset, width, row.data());
    }
    return row.data();
  };
  return common::WritePng(file, {width, height, common::PngColour::kGrey, dpi}, fillRow, error);
}

}  // namespace pellan
