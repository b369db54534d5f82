#pragma once
// Ctrl-Z undoes the last change of the schematic, Ctrl-Y (and Ctrl-Shift-Z) redoes it; the
// main loop tells the history after every key what the key changed.
#include "editor/state/editor.h"

namespace pellan {

// Takes the change the last key made (if any) into the undo history; the main loop calls it
// before each key.
void RecordChange(Editor& editor);

// Ctrl-Z and Ctrl-Y: the schematic as it was before the last change (or after the change last
// undone), with the cursor where it stood then; [READ] again when that is the saved schematic.
// Nothing happens when there is nothing to undo or redo.
void UndoChange(Editor& editor);
void RedoChange(Editor& editor);

}  // namespace pellan
