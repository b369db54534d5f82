/*
 * Writes screens to PNG files in the test folder, reads them back and checks single pixels, so
 * drawing, rendering and file format are tested as one path. The fixture gives each test a fresh
 * screen built on the default font.
 */
#include "editor/runtime/script/png_writer.h"

#include <gtest/gtest.h>

#include "editor/runtime/font.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/script/png_test_support.h"

namespace pellan {
namespace {

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = Font::LoadDefault(error);
    // A failed load must stop here, before the next line dereferences the empty optional.
    ASSERT_TRUE(font_) << error;
    screen_.emplace(*font_);
  }
  std::optional<Font> font_;
  std::optional<Screen> screen_;
};

TEST_F(PngWriterTest, GraphicsModeIsBlackAndWhite) {
  screen_->LineOrBox(0, 0, 639, 175, 1, LineStyle::kBox);
  const std::string path = ::testing::TempDir() + "graphics.png";
  std::string error;
  ASSERT_TRUE(WriteScreenPng(*screen_, path, error)) << error;
  const TestPicture picture = ReadTestPng(path);
  ASSERT_TRUE(picture.ok);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 200);
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 175}, {639, 175}, {320, 175}}) {
    EXPECT_EQ(picture.At(x, y)[0], 255) << x << "," << y;
  }
  // (1, 1) and (639, 176) lie one pixel off the outline, so a filled or shifted box fails here.
  for (auto [x, y] : {std::pair{1, 1}, {320, 100}, {639, 176}, {0, 199}}) {
    EXPECT_EQ(picture.At(x, y)[0], 0) << x << "," << y;
  }
}

TEST_F(PngWriterTest, TextModeIsInColourWithTheFont) {
  screen_->SetScreenMode(0);
  screen_->SetTextCell(1, 1, TextCell{static_cast<unsigned char>(0xDB), 14, 1});  // full block
  screen_->SetTextCell(2, 2, TextCell{' ', 7, 4});
  const std::string path = ::testing::TempDir() + "text.png";
  std::string error;
  ASSERT_TRUE(WriteScreenPng(*screen_, path, error)) << error;
  const TestPicture picture = ReadTestPng(path);
  ASSERT_TRUE(picture.ok);
  // Pixel (3, 3) lies in the first cell, where the full block shows only foreground 14; (12, 12)
  // lies in the second row and column, where a space shows only background 4.
  const Rgb yellow = kTextPalette[14], red = kTextPalette[4];
  EXPECT_EQ(picture.At(3, 3)[0], yellow.red);
  EXPECT_EQ(picture.At(3, 3)[2], yellow.blue);
  EXPECT_EQ(picture.At(12, 12)[0], red.red);
  EXPECT_EQ(picture.At(12, 12)[1], red.green);
}

TEST_F(PngWriterTest, AFileThatCannotBeWrittenIsReported) {
  std::string error;
  EXPECT_FALSE(WriteScreenPng(*screen_, "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace pellan
