#pragma once
// Screenshots as PNG files of the 640 x 200 screen: graphics mode in black and white, text
// mode in colour.
#include <string>

#include "editor/runtime/screen.h"

namespace pellan {

// False with a one-line message in error when the file cannot be written.
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error);

}  // namespace pellan
