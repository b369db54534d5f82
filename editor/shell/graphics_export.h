#pragma once
// Ctrl-PrtSc: the drawing (or the marked block) as a printer bit-image file NAME.PLP.
#include "editor/shell/editor.h"

namespace pellan {

void ExportGraphicsFile(Editor& editor);

}  // namespace pellan
