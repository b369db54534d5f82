#pragma once
// Alt-E: erase the schematic, its node numbers, or set its coefficients to 1 — within the
// marked block, or everywhere without one.
#include "editor/schematic/schematic_file.h"
#include "editor/state/editor.h"

namespace pellan {

// The marked block when there is one, else the whole grid.
GridArea EditRegion(const Editor& editor);

void EraseMenu(Editor& editor);

}  // namespace pellan
