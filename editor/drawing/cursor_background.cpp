// The cross blinks by drawing it in colour 1 and 0, which wipes what lies under it; the box
// under it is saved before each key and put back after it.
#include "editor/drawing/cursor_box.h"
#include "editor/drawing/view.h"

namespace pellan {

int CursorBoxLeft(const EditorState& state) {
  return static_cast<int>(state.cursorX - 4 * state.scale);
}

int CursorBoxTop(const EditorState& state) {
  return static_cast<int>(state.cursorY - 2 * state.scale);
}

void SaveCursorBox(Editor& editor) {
  const EditorState& state = editor.state;
  editor.cursorBackground = editor.screen.GetBlock(
      CursorBoxLeft(state), CursorBoxTop(state), static_cast<int>(state.cursorX + 4 * state.scale),
      static_cast<int>(state.cursorY + 2 * state.scale));
}

void SaveCursorBackground(Editor& editor) {
  EditorState& state = editor.state;
  state.overlaysOnScreen = 1;
  state.cursorX = GridPointX(editor, state.cursorColumn);
  state.cursorY = GridPointY(editor, state.cursorRow);
  SaveCursorBox(editor);
}

void RestoreCursorBackground(Editor& editor) {
  EditorState& state = editor.state;
  const bool previousVisible =
      state.previousCursorColumn >= state.firstColumn &&
      state.previousCursorColumn <= state.lastColumn && state.previousCursorRow >= state.firstRow &&
      state.previousCursorRow <= state.lastRow;
  if (state.overlaysOnScreen == 1 && previousVisible) {
    state.cursorX = GridPointX(editor, state.previousCursorColumn);
    state.cursorY = GridPointY(editor, state.previousCursorRow);
    editor.screen.PutBlock(CursorBoxLeft(state), CursorBoxTop(state), editor.cursorBackground);
  }
  state.previousCursorColumn = state.cursorColumn;
  state.previousCursorRow = state.cursorRow;
}

}  // namespace pellan
