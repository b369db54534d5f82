#pragma once
// Test support for pictures: rendering an SVG or PDF back into pixels with programs nobody
// here wrote, and comparing a picture with the editor's screenshot of the same drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/picture/picture_export.h"
#include "editor/runtime/script/png_test_support.h"

namespace pellan {

// Once all tests are done, cairo's and fontconfig's caches go, so that only real leaks show.
struct PictureCachesRelease : ::testing::Environment {
  void TearDown() override { ReleasePictureCaches(); }
};
inline ::testing::Environment* const kReleasePictureCaches =
    ::testing::AddGlobalTestEnvironment(new PictureCachesRelease);

inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The program that renders a format back, empty for PNG.
inline std::string RendererOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kSvg: return "rsvg-convert";
    case PictureFormat::kPdf: return "pdftoppm";
    case PictureFormat::kPng: return "";
  }
  return "";
}

// The picture as pixels: a PNG as it is, an SVG or PDF rendered at width x height pixels
// (stretched, so that it can be brought to the screen's tall pixels). `stem` names the files.
inline TestPicture RenderBack(const std::string& picture, PictureFormat format, int width,
                              int height, const std::string& stem) {
  const std::string size = std::to_string(width), tall = std::to_string(height);
  std::string command;
  if (format == PictureFormat::kSvg) {
    command = "rsvg-convert -w " + size + " -h " + tall + " -o '" + stem + ".png' '" + picture + "'";
  } else if (format == PictureFormat::kPdf) {
    command = "pdftoppm -png -singlefile -scale-to-x " + size + " -scale-to-y " + tall + " '" +
              picture + "' '" + stem + "'";
  } else {
    return ReadTestPng(picture);
  }
  if (std::system((command + " 2>/dev/null").c_str()) != 0) {
    ADD_FAILURE() << "failed: " << command;
    return {};
  }
  return ReadTestPng(stem + ".png");
}

// Dark enough to count as a stroke: at least half covered.
inline bool PictureInk(const TestPicture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
  const std::uint8_t* rgb = picture.At(x, y);
  return rgb[0] + rgb[1] + rgb[2] < 3 * 128;
}

// Where a screen pixel lands in the rendered picture: the centre of screen pixel (x, y) is at
// picture pixel position (offsetX + (x - gridX + 0.5) * unitX, ...), gridX, gridY being the
// screen's grid point of the picture's first column and row.
struct Placement {
  double offsetX, offsetY, unitX, unitY;
  int gridX, gridY;
  double PictureX(double screenX) const { return offsetX + (screenX - gridX + 0.5) * unitX; }
  double PictureY(double screenY) const { return offsetY + (screenY - gridY + 0.5) * unitY; }
  double ScreenX(double pictureX) const { return (pictureX - offsetX) / unitX - 0.5 + gridX; }
  double ScreenY(double pictureY) const { return (pictureY - offsetY) / unitY - 0.5 + gridY; }
};

}  // namespace pellan
