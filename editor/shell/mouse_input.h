#pragma once
// The mouse in the editor: a click puts the cursor on the cell clicked, a drag marks a block
// from the cell pressed to the cell let go (as F5 and Return at both corners do), the wheel
// scrolls the window (with Shift sideways, with Ctrl it zooms as + and - do). Nothing of it
// changes the schematic.
#include "editor/runtime/mouse_key.h"
#include "editor/state/editor.h"

namespace pellan {

void HandleMouse(Editor& editor, const MouseEvent& event);

}  // namespace pellan
