#pragma once
// pellan's command line and the backend it asks for:
//   pellan [--headless] [--keys SCRIPT] [--screenshot FILE.png] [SCHEMATIC]
#include <memory>
#include <string>

#include "editor/runtime/backend.h"

namespace pellan {

inline constexpr const char* kUsage =
    "usage: pellan [--headless] [--keys SCRIPT] [--screenshot FILE.png] [SCHEMATIC]";

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  std::string keysPath;        // empty: keys from the keyboard
  std::string screenshotPath;  // empty: no screenshot at the end
  std::string schematic;       // the command tail: a schematic to read at start, or empty
  std::string error;           // what is wrong with the command line; empty when it is fine
};

LaunchOptions ParseLaunchOptions(int argc, char** argv);

// The scripted backend or the window, with the key script loaded and checked. Nothing, with a
// message in error, when the script is bad or no window can be opened.
std::unique_ptr<Backend> MakeBackend(const LaunchOptions& options, std::string& error);

}  // namespace pellan
