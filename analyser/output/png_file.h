#pragma once
// An RGBA picture in memory written as a PNG file.
#include <string>
#include <vector>

namespace korvel {

// false when the file cannot be written.
bool WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba, int width,
                  int height);

}  // namespace korvel
