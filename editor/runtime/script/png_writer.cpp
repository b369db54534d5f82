#include "editor/runtime/script/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "editor/runtime/screen_image.h"

namespace pellan {

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> rgb = RenderScreenRgb(screen);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = Screen::kWidth;
  image.height = Screen::kHeight;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> gray;
  const void* pixels = rgb.data();
  if (screen.Mode() != 0) {
    // One bit per pixel on screen: a grey file holds it in a third of the size.
    gray.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = rgb[i * 3];
    image.format = PNG_FORMAT_GRAY;
    pixels = gray.data();
  }
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace pellan
