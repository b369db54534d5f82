/*
 * Moves the editor one step through its undo history and brings cursor, modified flag and drawing
 * into line with the grid that comes back. Undo and redo share one path and differ in the history
 * method passed to it.
 */
#include "editor/shell/undo_keys.h"

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"

namespace pellan {
namespace {

using HistoryMove = std::optional<GridPlace> (UndoHistory::*)(SchematicGrid&, NodeTable&,
                                                              DocumentState&);

void MoveInHistory(Editor& editor, HistoryMove move) {
  // An edit not yet recorded goes in first, so the move starts from it.
  RecordChange(editor);
  const std::optional<GridPlace> place =
      (editor.undo.*move)(editor.grid, editor.nodes, editor.document);
  if (!place) return;
  editor.document.isModified = editor.undo.AtSavedState() ? 0 : 1;
  EditorState& s = editor.state;
  s.cursorColumn = place->column;
  s.cursorRow = place->row;
  // A cursor cell outside the shown range needs a new view.
  if (s.firstColumn <= s.cursorColumn && s.cursorColumn <= s.lastColumn &&
      s.firstRow <= s.cursorRow && s.cursorRow <= s.lastRow) {
    Redraw(editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
  } else {
    SetView(editor);
  }
}

}  // namespace

void RecordChange(Editor& editor) {
  editor.undo.Record(editor.grid, editor.nodes, editor.document,
                     {editor.state.cursorColumn, editor.state.cursorRow});
}

void UndoChange(Editor& editor) { MoveInHistory(editor, &UndoHistory::Undo); }
void RedoChange(Editor& editor) { MoveInHistory(editor, &UndoHistory::Redo); }

}  // namespace pellan
