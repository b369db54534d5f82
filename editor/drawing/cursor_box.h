#pragma once
// The screen box under the cursor cross at (cursorX, cursorY): 8 x 4 scale units around it,
// corners truncated, both included.
#include "editor/state/editor.h"

namespace pellan {

int CursorBoxLeft(const EditorState& state);
int CursorBoxTop(const EditorState& state);
// Copies the box at the current cursorX, cursorY into cursorBackground.
void SaveCursorBox(Editor& editor);

}  // namespace pellan
