#include "analyser/output/png_file.h"

#include "common/png_file.h"

namespace korvel {

bool WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba, int width,
                  int height) {
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::string error;
  return common::WritePngFile(file, {width, height, common::PngColour::kRgba},
                              [&](int y) { return rgba.data() + y * rowBytes; }, error);
}

}  // namespace korvel
