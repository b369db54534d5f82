#pragma once
// An RGBA picture in memory written as a PNG file.
#include <string>
#include <vector>

namespace korvel {

// Empty when the file was written (as ReplaceFileContents writes it), else why not.
std::string WriteRgbaPng(const std::string& file, const std::vector<unsigned char>& rgba,
                         int width, int height);

}  // namespace korvel
