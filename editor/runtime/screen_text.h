#pragma once
// Reading the characters back from the screen (tests, screen checks).
#include <string>

#include "editor/runtime/screen.h"

namespace pellan {

// The MIK characters of `length` cells from (row, column) on, stopping at the end of the row.
// Text mode reads the text cells. Graphics mode reads the pixels: an all-background cell is a
// blank; a cell still showing the character last printed there reads as that character,
// otherwise as the first MIK byte whose glyph matches (ASCII before the rest); but a Latin
// letter drawn like a Cyrillic one reads as Cyrillic inside a word with an unmistakably
// Cyrillic letter. A cell matching no glyph reads as a 0 byte.
std::string ScreenText(const Screen& screen, int row, int column, int length);

}  // namespace pellan
