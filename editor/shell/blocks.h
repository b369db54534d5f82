#pragma once
// Block marking (F5, Ctrl-F5, F6, Ctrl-F6, the corners taken with Return), its frame, and the
// placement of a copied or moved block.
#include "editor/state/editor.h"

namespace pellan {

void StartBlockMarking(Editor& editor);   // F5
void ReleaseBlock(Editor& editor);        // Ctrl-F5
void StartBlockCopy(Editor& editor);      // F6, only with a block
void StartBlockMove(Editor& editor);      // Ctrl-F6, only with a block
void TakeBlockCorner(Editor& editor);     // Return while marking
void ShowBlockFrame(Editor& editor);      // after every key of the main loop
// Return with a copy or move pending: the block goes to (targetColumn, targetRow).
void PlaceBlock(Editor& editor, int targetColumn, int targetRow);

}  // namespace pellan
