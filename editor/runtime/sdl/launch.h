#pragma once
// pellan's command line and the backend it asks for:
//   pellan [--headless] [--keys SCRIPT] [--screenshot FILE.png] [SCHEMATIC]
#include <memory>
#include <string>

#include "editor/runtime/backend.h"

namespace pellan {

inline constexpr const char* kUsage =
    "usage: pellan [--headless] [--keys SCRIPT] [--screenshot FILE.png] [SCHEMATIC]";

// What --help prints after the usage line.
inline constexpr const char* kOptionsHelp =
    "The schematic editor for signal-flow graphs of digital filters. Without SCHEMATIC the\n"
    "title screen runs first; with it, that file is read at once. F1 in the editor lists\n"
    "the keys; `man pellan` describes them.\n"
    "\n"
    "  --headless           no window: an in-memory screen on a virtual clock (needs --keys)\n"
    "  --keys SCRIPT        take the key presses from SCRIPT; the run ends when it is used up\n"
    "  --screenshot FILE    write the last screen to FILE as a PNG picture\n"
    "  --help               show this text and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "       pellan --export FILE.svg|FILE.pdf|FILE.png [--labels] [--dpi N] SCHEMATIC\n"
    "writes the drawing of SCHEMATIC as a picture and exits, without a window:\n"
    "  --labels             each multiplier's coefficient beside its triangle\n"
    "  --dpi N              resolution of a PNG, 10 to 1200 (default 150)";

struct LaunchOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string keysPath;        // empty: keys from the keyboard
  std::string screenshotPath;  // empty: no screenshot at the end
  // The schematic to read at start, or empty: the command line's UTF-8 name as a MIK text,
  // the form of the names that F3 lists.
  std::string schematic;
  std::string error;           // what is wrong with the command line; empty when it is fine
};

LaunchOptions ParseLaunchOptions(int argc, char** argv);

// The scripted backend or the window, with the key script loaded and checked. Nothing, with a
// message in error, when the script is bad or no window can be opened.
std::unique_ptr<Backend> MakeBackend(const LaunchOptions& options, std::string& error);

}  // namespace pellan
