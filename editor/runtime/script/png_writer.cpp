/*
 * Renders the screen to RGB bytes, keeps one of the three channels when the mode is not 0, and
 * hands the PNG writer a callback that finds each row in whichever buffer was chosen.
 */
#include "editor/runtime/script/png_writer.h"

#include <cstdint>
#include <vector>

#include "common/png_file.h"
#include "editor/runtime/screen_image.h"

namespace pellan {

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> rgb = RenderScreenRgb(screen);
  common::PngLayout layout{Screen::kWidth, Screen::kHeight, common::PngColour::kRgb};
  std::vector<std::uint8_t> grey;
  const std::uint8_t* pixels = rgb.data();
  if (screen.Mode() != 0) {
    // One bit per pixel on screen: a grey file holds it in a third of the size.
    grey.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = rgb[i * 3];
    layout.colour = common::PngColour::kGrey;
    pixels = grey.data();
  }
  // The colour's value doubles as bytes per pixel, so this must follow the switch to grey: 640
  // bytes a row instead of 1920.
  const auto rowBytes = static_cast<std::size_t>(layout.width) * static_cast<int>(layout.colour);
  std::string reason;
  if (!common::WritePngFile(path, layout, [&](int y) { return pixels + y * rowBytes; }, reason)) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace pellan
