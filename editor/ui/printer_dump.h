#pragma once
// A rectangle of the graphics screen as a 9-pin printer bit-image stream (reset, line
// spacing 24/216 inch, 120 dpi graphics lines of 8 dots, 25 bands, spacing back to 1/6 inch).
#include <string>

#include "editor/runtime/runtime.h"
#include "editor/runtime/text_file.h"

namespace pellan {

enum class DumpOutcome {
  kWritten,     // the whole stream
  kStopped,     // Esc during the dump: the stream ends where it was, without the closing spacing
  kNotWritten,  // not a graphics mode, the device "SCRN:", or no area left on the screen
  kFileError,   // opening or writing failed; see DumpReport::error
};

struct DumpReport {
  DumpOutcome outcome = DumpOutcome::kNotWritten;
  std::string error;  // the file's message for kFileError
};

inline constexpr int kDumpCreate = 0, kDumpAppend = 1;

// Writes the stream of the rectangle (corners in any order, widened to whole 8-pixel columns
// and bands, cut at the screen edges) into a file the caller opened and closes. Keys typed
// meanwhile are read; Esc stops. The viewport is reset to the whole screen.
DumpReport PrintScreenArea(Runtime& runtime, int x1, int y1, int x2, int y2, TextFile& file);

// The same into a named file or device, created (kDumpCreate) or appended to (kDumpAppend), and
// closed at the end. "SCRN:" in any case is refused without opening anything.
DumpReport PrintScreenArea(Runtime& runtime, int x1, int y1, int x2, int y2,
                           const std::string& device, int openMode);

}  // namespace pellan
