#pragma once
// The file commands on the message row: F3 read, Ctrl-F3 insert, F4 save (with the graph check
// and netlist), Ctrl-F4 export of the drawing (or of the marked block).
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// F3 (keyCode 61) or Ctrl-F3 (96).
void ReadDialogue(Editor& editor, int fileMode);
// The reading procedure from the name split on, with editor.reading.lastReadName and
// editor.reading.fileMode; used by the dialogue, the command line and the title screen.
void ReadSchematic(Editor& editor);
// F4 (keyCode 62) or Ctrl-F4 (97).
void WriteDialogue(Editor& editor, int fileMode);

}  // namespace pellan
