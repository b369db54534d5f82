#pragma once
// The screen layout: the frame, the status box and the drawing area, and the redraw of a
// rectangle of cells into it.
#include "editor/state/editor.h"

namespace pellan {

void DrawFrame(Editor& editor);
// clear = 1: clear and frame the drawing area first (a full redraw); 0: draw on top.
void Redraw(Editor& editor, int leftColumn, int rightColumn, int topRow, int bottomRow, int clear);
// Redraws the whole window (clear = 1).
void RedrawWindow(Editor& editor);

}  // namespace pellan
