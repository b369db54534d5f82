#pragma once
// Everything about the current view and the current key, in one record.
#include <string>

namespace pellan {

struct EditorState {
  int cursorColumn = 1;
  int cursorRow = 1;
  int previousCursorColumn = 1;
  int previousCursorRow = 1;
  int zoom = 2;           // 1, 2, 4 or 8
  double scale = 1.0;     // zoom / 2, set by SetView
  int firstColumn = 1, lastColumn = 1, firstRow = 1, lastRow = 1;
  int originX = 0, originY = 0;
  int cursorX = 0, cursorY = 0;
  int cellInfoView = 0;
  int markMode = 0, firstCornerSet = 0, secondCornerSet = 0;
  int targetColumn = 0, targetRow = 0;
  int drawColour = 1;
  int overlaysOnScreen = 0;
  int exportDrawing = 0, titleDrawing = 0;
  std::string keyText = std::string(1, '\0');
  int keyCode = 0;
  int neighbourCleared = 0;
  int coefficientLabels = 0;  // Alt-L: coefficients beside the multipliers at zoom 4 and 8
  // The left mouse button: down since a press in the drawing, and dragging once the pointer
  // left the pressed cell (the drag marks a block from that cell).
  bool mousePressed = false, mouseDragging = false;
  int mousePressColumn = 0, mousePressRow = 0;
};

}  // namespace pellan
