/*
 * Decodes a PNG file through libpng into plain RGB bytes for pixel checks. Failure leaves `ok`
 * false, so test it before using At.
 */
#pragma once
// Test helper: a PNG file read back as RGB pixels.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pellan {

struct TestPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  bool ok = false;
  const std::uint8_t* At(int x, int y) const {
    // No range check; in a picture 640 wide, pixel (2, 1) starts at (640 + 2) * 3 = 1926.
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

inline TestPicture ReadTestPng(const std::string& path) {
  TestPicture picture;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  // Must precede PNG_IMAGE_SIZE, which depends on the format.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  picture.ok = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
  return picture;
}

}  // namespace pellan
