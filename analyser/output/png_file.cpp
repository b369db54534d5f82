#include "analyser/output/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

#include "analyser/output/file_replacement.h"

namespace korvel {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void NoFlush(png_structp) {}

// False when libpng gave up: it jumps back here.
bool Encode(png_structp png, png_infop info, const std::vector<unsigned char>& rgba, int width,
            int height, std::string& encoded) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &encoded, Append, NoFlush);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba,
                         int width, int height) {
  std::string encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  const bool done = info != nullptr && Encode(png, info, rgba, width, height, encoded);
  png_destroy_write_struct(&png, &info);
  if (!done) return "the PNG could not be encoded";
  return ReplaceFileContents(file, encoded);
}

}  // namespace korvel
