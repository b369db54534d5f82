#pragma once
// Pieces of block marking shared with the placement and the graphics export.
#include "editor/state/editor.h"

namespace pellan {

// Corner value of a released block.
inline constexpr int kUnsetCorner = 32767;

// Forgets the block: corners unset, no block, no marking, and no copy or move left pending
// (a pending placement without a block would work on unset corners).
void ClearBlockMarks(Editor& editor);

// The rectangle around the block's grid points in the current view, 5 scale units wider left
// and right and 2 higher above and below, in colour 1, clipped to the drawing area.
void DrawBlockOutline(Editor& editor);

}  // namespace pellan
