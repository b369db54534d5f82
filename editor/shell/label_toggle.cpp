#include "editor/shell/label_toggle.h"

#include "editor/drawing/redraw.h"

namespace pellan {

void ToggleCoefficientLabels(Editor& editor) {
  EditorState& state = editor.state;
  state.coefficientLabels = 1 - state.coefficientLabels;
  // Below zoom 4 nothing on the screen changes, so nothing is redrawn.
  if (state.zoom < 4) return;
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
}

}  // namespace pellan
