/*
 * Writes a one-byte-a-pixel cairo surface of ink coverage to an open file as a greyscale PNG, one
 * row at a time through libpng. A second surface of labels, if given, is blended over each row
 * before it is inverted. Errors inside libpng jump back into the writer, which frees libpng's
 * structures and returns the message. The surfaces and the file stay the caller's.
 */
#include "editor/picture/png_picture.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pellan {
namespace {

struct PngFailure {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngFailure*>(png_get_error_ptr(png))->message = message;
  // libpng forbids its error handler to return, so the message is copied first and control then
  // leaves by the jump.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Coverage `top` laid over `below`, rounded as pixman rounds its 8-bit OVER.
unsigned Over(unsigned top, unsigned below) {
  // Divides by 255, rounded, with shifts alone: top 128 over below 128 gives product 16384, then
  // 64, so 192.
  const unsigned product = below * (255 - top) + 0x80;
  return top + (((product >> 8) + product) >> 8);
}

// Eight pixels at a time where no label is, which is nearly everywhere.
void WriteLabelledRow(const unsigned char* coverage, const unsigned char* label, int width,
                      png_byte* row) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    std::uint64_t labels, ink;
    std::memcpy(&labels, label + x, 8);
    std::memcpy(&ink, coverage + x, 8);
    if (labels == 0) {
      // Flipping the bits of a byte is 255 minus it, and Over(0, c) is c, so both branches agree.
      ink = ~ink;
      std::memcpy(row + x, &ink, 8);
    } else {
      for (int i = x; i < x + 8; ++i) row[i] = static_cast<png_byte>(255 - Over(label[i], coverage[i]));
    }
  }
  for (; x < width; ++x) row[x] = static_cast<png_byte>(255 - Over(label[x], coverage[x]));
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
  std::vector<png_byte> row(static_cast<std::size_t>(width));

  PngFailure failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null too, so one check covers both allocations.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for the PNG";
    return false;
  }
  // Row and failure are built before this point, so a jump back skips no destructor here.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = failure.message;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PNG stores whole pixels per metre: 300 dpi becomes 11811.
  const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png, Z_BEST_SPEED);
  // Unfiltered: rows of white and short runs of ink pack as well so, and sooner.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Stride may exceed width through cairo's padding. The one offset serves both surfaces, so
    // their size and stride must match.
    const std::size_t offset = static_cast<std::size_t>(y) * stride;
    const unsigned char* coverage = data + offset;
    if (labelData == nullptr) {
      for (int x = 0; x < width; ++x) row[x] = static_cast<png_byte>(255 - coverage[x]);
    } else {
      WriteLabelledRow(coverage, labelData + offset, width, row.data());
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::ferror(file) != 0) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace pellan
