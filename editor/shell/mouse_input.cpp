#include "editor/shell/mouse_input.h"

#include <algorithm>

#include "editor/drawing/screen_layout.h"
#include "editor/drawing/view.h"
#include "editor/shell/blocks.h"

namespace pellan {
namespace {

// The cell of the window nearest to where a drag has gone, also beyond the drawing area.
void DraggedCell(const Editor& editor, const MouseEvent& event, int& column, int& row) {
  CellAtPoint(editor, std::clamp(event.x, kDrawingLeft, kDrawingRight),
              std::clamp(event.y, kDrawingTop, kDrawingBottom), column, row);
}

void Press(Editor& editor, const MouseEvent& event) {
  EditorState& state = editor.state;
  int column = 0, row = 0;
  state.mouseDragging = false;
  state.mousePressed = CellAtPoint(editor, event.x, event.y, column, row);
  if (!state.mousePressed) return;  // on the frame or the status box
  state.cursorColumn = state.mousePressColumn = column;
  state.cursorRow = state.mousePressRow = row;
}

void Drag(Editor& editor, const MouseEvent& event) {
  EditorState& state = editor.state;
  if (!state.mousePressed) return;
  int column = 0, row = 0;
  DraggedCell(editor, event, column, row);
  if (!state.mouseDragging) {
    if (column == state.mousePressColumn && row == state.mousePressRow) return;
    // F5, then Return at the cell pressed: the first corner.
    StartBlockMarking(editor);
    state.cursorColumn = state.mousePressColumn;
    state.cursorRow = state.mousePressRow;
    TakeBlockCorner(editor);
    state.mouseDragging = true;
  }
  // The band sorts its corners as it follows the cursor; the drag's first corner stays the
  // cell pressed, whichever way the pointer goes.
  editor.block.blockFirstColumn = state.mousePressColumn;
  editor.block.blockFirstRow = state.mousePressRow;
  state.cursorColumn = column;
  state.cursorRow = row;
}

void Release(Editor& editor, const MouseEvent& event) {
  EditorState& state = editor.state;
  if (state.mousePressed && state.mouseDragging) {
    Drag(editor, event);
    TakeBlockCorner(editor);  // the second corner
  }
  state.mousePressed = state.mouseDragging = false;
}

void Wheel(Editor& editor, const MouseEvent& event) {
  const bool up = event.kind == MouseEvent::Kind::kWheelUp;
  if (event.ctrl) {
    if (up) {
      ZoomIn(editor);
    } else {
      ZoomOut(editor);
    }
  } else if (event.shift) {
    ScrollView(editor, up ? -1 : 1, 0);
  } else {
    ScrollView(editor, 0, up ? -1 : 1);
  }
}

}  // namespace

void HandleMouse(Editor& editor, const MouseEvent& event) {
  switch (event.kind) {
    case MouseEvent::Kind::kPress: Press(editor, event); break;
    case MouseEvent::Kind::kDrag: Drag(editor, event); break;
    case MouseEvent::Kind::kRelease: Release(editor, event); break;
    case MouseEvent::Kind::kWheelUp:
    case MouseEvent::Kind::kWheelDown: Wheel(editor, event); break;
  }
}

}  // namespace pellan
