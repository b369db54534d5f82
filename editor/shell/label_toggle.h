#pragma once
// Alt-L: coefficient labels beside the multipliers, on or off.
#include "editor/state/editor.h"

namespace pellan {

// Flips the labels; at zoom 4 and 8, where they are drawn, the window is redrawn at once.
void ToggleCoefficientLabels(Editor& editor);

}  // namespace pellan
