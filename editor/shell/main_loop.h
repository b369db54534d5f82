#pragma once
// pellan's life: start-up (the title or the schematic named on the command line), then one
// key after another until Ctrl-Q.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// Graphics screen, then the title screen (empty tail) or the named schematic, read as F3
// reads it.
void StartEditor(Editor& editor, const std::string& commandTail);
// Reads and dispatches keys until Ctrl-Q ends the run (after the unsaved-changes question).
void RunMainLoop(Editor& editor);

// One key of the loop, already in keyText and keyCode: the two key tables.
void DispatchOrdinaryKey(Editor& editor);
void DispatchExtendedKey(Editor& editor);

}  // namespace pellan
