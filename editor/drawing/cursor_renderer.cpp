// The cursor cross; it must stay inside the box that is saved under it.
#include "editor/drawing/renderers.h"

namespace pellan {

void DrawCursor(DrawingTarget& screen, int x, int y, double s, int colour) {
  // Truncated, like the saved box's corners.
  screen.LineOrBox(static_cast<int>(x - 4 * s), y, static_cast<int>(x + 4 * s), y, colour);
  screen.LineOrBox(x, static_cast<int>(y - 2 * s), x, static_cast<int>(y + 2 * s), colour);
}

}  // namespace pellan
