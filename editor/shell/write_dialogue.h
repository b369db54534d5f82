#pragma once
// F4 and Ctrl-F4: the name entry on the message row (WriteDialogue, declared in
// file_dialogues.h), and the exported drawing that Ctrl-F4 writes.
#include <string>

#include "editor/schematic/schematic_file.h"
#include "editor/shell/file_dialogues.h"

namespace pellan {

inline constexpr int kFileModeSave = 62;    // F4: check, netlist and drawing
inline constexpr int kFileModeExport = 97;  // Ctrl-F4: the drawing only

// "Файл за запис (*.PSC): " (MIK).
std::string WritePrompt();

// What Ctrl-F4 writes: the marked block when there is one, else the whole grid.
GridArea ExportArea(const Editor& editor);

// One empty line, then the drawing section of the area's non-empty cells. When the file cannot
// be written the user is told on the message row; returns whether it was written.
bool ExportDrawing(Editor& editor, const std::string& fileName, const GridArea& area);

}  // namespace pellan
