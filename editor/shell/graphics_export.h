#pragma once
// Ctrl-PrtSc: the drawing (or the marked block) as a printer bit-image file NAME.PLP.
#include <optional>

#include "editor/state/editor.h"

namespace pellan {

// The smallest rectangle of cells holding every non-empty cell of an area.
struct CellBox {
  int firstColumn, lastColumn, firstRow, lastRow;
};

// Over the marked block, or the whole grid without one; nothing when every cell is empty.
std::optional<CellBox> UsedCells(const Editor& editor);

// The picture of a box, as large as fits and centred in the 640 x 176 pixels of the drawing.
struct ExportView {
  int zoom;
  int originX, originY;
};
ExportView FitToDrawing(const CellBox& box);

void ExportGraphicsFile(Editor& editor);

}  // namespace pellan
