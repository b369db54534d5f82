/*
 * Writes an RGBA buffer through libpng, row by row from the top; it must hold width * height * 4
 * bytes.
 */
#include "analyser/output/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

namespace korvel {

bool WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba, int width,
                  int height) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  bool written = false;
  // libpng reports an error by jumping back here with a nonzero value, which skips the block and
  // leaves written false. The clean-up below runs either way.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_compression_level(png, Z_BEST_SPEED);
    // Stores differences to the pixel on the left, which are zero in flat colour.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first so that it runs even after a failure; it can itself fail while flushing.
  written = std::fclose(out) == 0 && written;
  return written;
}

}  // namespace korvel
