#pragma once
// The animated title with the logo read from LOGO.PSC, shown when no file is named at start.
#include "editor/shell/editor.h"

namespace pellan {

void ShowTitle(Editor& editor);

}  // namespace pellan
