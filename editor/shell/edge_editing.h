#pragma once
// The single-key edits of a cell's direction fields: lines (Alt-arrows), the input and output
// marks (Alt-I, Alt-O), delays, multipliers and bypass lines (Alt-D, Alt-M, Alt-J) and Del.
#include "editor/schematic/cell_fields.h"
#include "editor/state/editor.h"

namespace pellan {

// Alt-arrow (codes 8, 2, 4, 6): a line toward the neighbour, then the cursor follows it while
// it stays inside the window. Nothing at the grid edge.
void DrawLineKey(Editor& editor, Direction direction);
// Alt-I ("I" in the L field) and Alt-O ("O" in the R field) at the cursor cell.
void PlaceInputMark(Editor& editor);
void PlaceOutputMark(Editor& editor);
// Alt-D, Alt-M, Alt-J (told apart by keyCode): asks for a direction with the blinking arrows;
// the cursor then steps toward the answer, and on to the far end of a placed bypass (both
// steps only inside the window).
void PlaceComponent(Editor& editor);
// Del: asks for a direction and blanks that field of the cursor cell.
void DeleteEdge(Editor& editor);

// The redraw after SetEdge: the whole window when something was cleared, else the cursor
// cell on top of the picture.
void RedrawAfterEdit(Editor& editor);
// Moves the cursor one cell when the new cell lies inside the window; the window never moves.
void StepCursorInWindow(Editor& editor, Direction direction);

}  // namespace pellan
