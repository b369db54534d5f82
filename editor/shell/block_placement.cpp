#include "editor/shell/block_placement.h"

#include "editor/drawing/redraw.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_placement.h"
#include "editor/shell/block_marking.h"
#include "editor/shell/blocks.h"
#include "editor/ui/prompts.h"

namespace pellan {

PlacementOrder DestinationOrder(int destination, int size, int shift) {
  if (shift <= 0) return {destination, destination + size, 1};
  return {destination + size, destination, -1};
}

void PlaceBlock(Editor& editor, int targetColumn, int targetRow) {
  BlockMarks& block = editor.block;
  if (block.blockDefined != 1) {
    block.copyPending = block.movePending = 0;
    return;
  }
  const bool move = block.movePending == 1;
  const int columnShift = targetColumn - block.blockFirstColumn;
  const int rowShift = targetRow - block.blockFirstRow;
  const PlacementOrder columns =
      DestinationOrder(targetColumn, block.blockLastColumn - block.blockFirstColumn, columnShift);
  const PlacementOrder rows =
      DestinationOrder(targetRow, block.blockLastRow - block.blockFirstRow, rowShift);

  // The block as it was: a destination overlapping the source (or a neighbour field cleared
  // by a placed one) must not change what is still to be copied. A move empties its old place
  // before placing, so that the block arrives whole even where the two places overlap.
  const SchematicGrid source = editor.grid;
  if (move) {
    for (int column = block.blockFirstColumn; column <= block.blockLastColumn; ++column) {
      for (int row = block.blockFirstRow; row <= block.blockLastRow; ++row) {
        editor.grid.At(row, column) = EmptyCell();
      }
    }
  }
  CellPlacement placement(editor.grid, move ? NodeFieldRule::kTakeSource : NodeFieldRule::kBlank,
                          [&editor] { return AskOverlap(editor); });
  for (int column = columns.first; column != columns.last + columns.step; column += columns.step) {
    for (int row = rows.first; row != rows.last + rows.step; row += rows.step) {
      // Cells beyond column 25 or row 24 are cut off; Place refuses them.
      placement.Place(column, row, source.At(row - rowShift, column - columnShift));
    }
  }

  if (move) ClearBlockMarks(editor);
  block.copyPending = block.movePending = 0;
  editor.document.isModified = 1;
  const EditorState& s = editor.state;
  Redraw(editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
}

}  // namespace pellan
