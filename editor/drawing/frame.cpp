/*
 * Clears the screen, boxes the status line and leaves the viewport on the drawing area, so that
 * later drawing is clipped to it.
 */
#include "editor/drawing/redraw.h"
#include "editor/drawing/screen_layout.h"

namespace pellan {

void DrawFrame(Editor& editor) {
  Screen& screen = editor.screen;
  screen.SetViewport(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 0);
  screen.LineOrBox(0, kStatusBoxTop, Screen::kWidth - 1, kStatusBoxBottom, 1, LineStyle::kBox);
  screen.SetViewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
}

}  // namespace pellan
