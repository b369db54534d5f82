#pragma once
// Alt-V: every multiplier of the block (or of the whole schematic) is shown in turn and its
// coefficient may be typed anew.
#include "editor/state/editor.h"

namespace pellan {

void EditCoefficients(Editor& editor);

}  // namespace pellan
