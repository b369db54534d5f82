/*
 * Writes 8-bit PNG pictures through libpng, taking the pixels row by row from the caller's
 * callback. WritePngFile opens and closes the file around WritePng, which leaves its stream open.
 * libpng reports failure by a jump: OnPngError stores the message and jumps back into WritePng,
 * which frees the structs and returns false with that text.
 */
#include "common/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace common {
namespace {

struct PngFailure {
  std::string message = "libpng failed";
};

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<PngFailure*>(png_get_error_ptr(png))->message = message;
  // libpng does not allow its error handler to return, so the message is stored before this jump.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

int ColourType(PngColour colour) {
  switch (colour) {
    case PngColour::kGrey: return PNG_COLOR_TYPE_GRAY;
    case PngColour::kRgb: return PNG_COLOR_TYPE_RGB;
    case PngColour::kRgba: return PNG_COLOR_TYPE_RGB_ALPHA;
  }
  return PNG_COLOR_TYPE_RGB;
}

}  // namespace

bool WritePng(std::FILE* file, const PngLayout& layout, const PngRow& row, std::string& error) {
  PngFailure failure;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Covers a failed png too, since info is then null.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory for the PNG";
    return false;
  }
  // Stands before the writing calls, as an error in them comes back here with a nonzero value.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = failure.message;
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
               static_cast<png_uint_32>(layout.height), 8, ColourType(layout.colour),
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.dotsPerInch > 0) {
    // PNG stores whole pixels per metre: 150 dpi gives 5905.5, rounded to 5906.
    const auto perMetre = static_cast<png_uint_32>(std::lround(layout.dotsPerInch / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_set_compression_level(png, Z_BEST_SPEED);
  // Grey line art packs as well unfiltered, and sooner; colour areas pack better with the
  // difference to the pixel on the left.
  png_set_filter(png, PNG_FILTER_TYPE_BASE,
                 layout.colour == PngColour::kGrey ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < layout.height; ++y) png_write_row(png, row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::ferror(file) != 0) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool WritePngFile(const std::string& path, const PngLayout& layout, const PngRow& row,
                  std::string& error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  const bool written = WritePng(file, layout, row, error);
  // Closing flushes buffered bytes, so a full disk may show only here. The file is closed either
  // way, but an earlier error from WritePng is kept.
  if (std::fclose(file) != 0 && written) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return written;
}

}  // namespace common
