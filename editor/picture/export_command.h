#pragma once
// pellan --export FILE.svg|pdf|png [--labels] [--dpi N] SCHEMATIC: the drawing as a picture,
// without a window.
#include <cstdio>

namespace pellan {

inline constexpr const char* kExportUsage =
    "usage: pellan --export FILE.svg|FILE.pdf|FILE.png [--labels] [--dpi N] SCHEMATIC";

// Exit status of the export.
inline constexpr int kExportWritten = 0;
inline constexpr int kExportCannotWrite = 1;     // the picture file could not be written
inline constexpr int kExportBadCommandLine = 2;
inline constexpr int kExportBadSchematic = 4;    // missing, unreadable, or nothing to draw

// True when the command line asks for an export (it holds "--export").
bool WantsPictureExport(int argc, const char* const* argv);
// Reads the schematic, writes the picture, reports a fault as one line on `errors`.
int RunPictureExport(int argc, const char* const* argv, std::FILE* errors);

}  // namespace pellan
