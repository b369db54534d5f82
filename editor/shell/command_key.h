#pragma once
// The main loop's key reader: the status line (or the cursor cell's text, Ctrl-P) on row 24
// and the blinking cursor cross until a key comes.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// " [EDIT]" or " [READ]", replaced by "[BLOCK]", " [MARK]", " [COPY]", " [MOVE]" in this
// order of precedence (the last that applies wins).
std::string ModeTag(const Editor& editor);
// The 78 characters of the status line (MIK).
std::string StatusLine(const Editor& editor);
// "[" + the 76 characters of the cursor cell + "]".
std::string CellInfoLine(const Editor& editor);

// Blanks row 24, columns 2..79.
void BlankMessageRow(Editor& editor);

// Saves the box under the cursor, shows row 24, blinks the cross until a key is available and
// reads it into keyText and keyCode; neighbourCleared becomes 0. A mouse event (mouse_key.h)
// counts as a key here.
void GetCommandKey(Editor& editor);

}  // namespace pellan
