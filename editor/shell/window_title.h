#pragma once
// The window's title, as desktop editors show it: the program, the schematic's file name and
// a "*" while there are unsaved changes ("pellan — DF2.PSC *").
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// UTF-8. NONAME for a schematic that has no name yet; the folder of the name is left out.
std::string WindowTitle(const DocumentState& document);

void ShowWindowTitle(Editor& editor);

}  // namespace pellan
