#pragma once
// The visible window of the grid: where it lies and where the cursor is drawn.
#include "editor/state/editor.h"

namespace pellan {

// Centres the window on the cursor as far as the grid edges allow; ends with a full Redraw.
void SetView(Editor& editor);
// Home, Up, PgUp, Left, Right, End, Down, PgDn (scan codes 71..81).
void MoveCursor(Editor& editor, int keyCode);
void ZoomIn(Editor& editor);   // "+"
void ZoomOut(Editor& editor);  // "-"
// The grid point of a cell in the current window, halves to even.
int GridPointX(const Editor& editor, int column);
int GridPointY(const Editor& editor, int row);
// The cell of the window whose grid point lies nearest to the screen pixel (x, y); false for a
// pixel outside the drawing area.
bool CellAtPoint(const Editor& editor, int x, int y, int& column, int& row);
// The window moves by whole cells (as far as the grid allows); the cursor stays in its cell
// unless that leaves the window, when it moves to the window's edge.
void ScrollView(Editor& editor, int columns, int rows);
// First step of every command key: overlaysOnScreen = 1, cursorX/Y, the box under the cross.
void SaveCursorBackground(Editor& editor);
void RestoreCursorBackground(Editor& editor);

}  // namespace pellan
