/*
 * Writes a small picture with WriteRgbaPng and reads it back through libpng to compare every byte,
 * then checks the message for a folder that does not exist.
 */
#include "analyser/output/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

TEST(PngFile, PixelsReadBackAsWrittenAndAFailedWriteIsReported) {
  const int width = 3;
  const int height = 2;
  std::vector<unsigned char> rgba;
  // As 37 is odd, the 24 bytes all differ modulo 256 (7 * 37 = 259 wraps to 3), so swapped
  // channels or rows would show.
  for (int i = 0; i < width * height * 4; ++i) rgba.push_back(static_cast<unsigned char>(i * 37));
  const std::string file = korvel::testing::Fixture("pixels.png", "");
  ASSERT_EQ(WriteRgbaPng(file, rgba, width, height), "");

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0);
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr), 0);
  EXPECT_EQ(image.width, 3U);
  EXPECT_EQ(image.height, 2U);
  EXPECT_EQ(back, rgba);

  EXPECT_EQ(WriteRgbaPng("/nonexistent/folder/p.png", rgba, width, height),
            "No such file or directory");
}

}  // namespace
}  // namespace korvel
