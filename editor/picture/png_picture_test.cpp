#include "editor/picture/png_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/runtime/script/png_test_support.h"
#include "editor/schematic/scratch_folder_test_support.h"

namespace pellan {
namespace {

// An A8 surface whose pixel (x, y) is value(x, y).
template <typename Value>
cairo_surface_t* CoverageSurface(int width, int height, Value value) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) data[y * stride + x] = static_cast<unsigned char>(value(x, y));
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Every label coverage (across) over every ink coverage (down), then columns without labels: in
// blocks of eight and a few more, the way the rows are written in pieces.
constexpr int kWidth = 256 + 8 + 3, kHeight = 256;
int LabelAt(int x, int) { return x < 256 ? x : 0; }
int InkAt(int, int y) { return y; }

TEST(PngPictureTest, LabelsLieOverTheInkAsCairoLaysThem) {
  cairo_surface_t* ink = CoverageSurface(kWidth, kHeight, InkAt);
  cairo_surface_t* labels = CoverageSurface(kWidth, kHeight, LabelAt);
  // What cairo itself makes of black labels laid over the ink.
  cairo_surface_t* expected = CoverageSurface(kWidth, kHeight, InkAt);
  cairo_t* context = cairo_create(expected);
  cairo_set_source_rgba(context, 0, 0, 0, 1);
  cairo_mask_surface(context, labels, 0, 0);
  cairo_destroy(context);
  cairo_surface_flush(expected);

  ScratchFolder folder;
  const std::string path = folder.Path("layered.png");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string error;
  EXPECT_TRUE(WritePicturePng(ink, labels, 150, file, error)) << error;
  std::fclose(file);
  const TestPicture picture = ReadTestPng(path);
  ASSERT_TRUE(picture.ok);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  const unsigned char* want = cairo_image_surface_get_data(expected);
  const int stride = cairo_image_surface_get_stride(expected);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int grey = picture.At(x, y)[0], wantGrey = 255 - want[y * stride + x];
      if (grey == wantGrey) continue;
      if (wrong++ == 0) {
        first = "label " + std::to_string(LabelAt(x, y)) + " over ink " + std::to_string(InkAt(x, y)) +
                ": grey " + std::to_string(grey) + ", cairo " + std::to_string(wantGrey);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << first;
  cairo_surface_destroy(expected);
  cairo_surface_destroy(labels);
  cairo_surface_destroy(ink);
}

}  // namespace
}  // namespace pellan
