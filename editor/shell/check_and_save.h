#pragma once
// Saving a schematic: the graph check and node numbering, then the file with the netlist
// section and the drawing section.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// Checks and numbers the graph and writes the file `fileName` (extension included). Returns
// whether the file was written; then currentName is its base name and isModified is 0.
// When the file cannot be written the user is told on the message row, and the schematic is
// left as it was before the check (the previous file on disk is untouched too).
bool CheckAndSave(const std::string& fileName, Editor& editor);

// The name without its extension: everything before the first "." of the last path part.
std::string BaseName(const std::string& fileName);

}  // namespace pellan
