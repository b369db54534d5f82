#pragma once
// Text row 24: prompts and questions, and the key reader of every answer.
#include <string>
#include <string_view>

#include "editor/state/editor.h"

namespace pellan {

// Blanks row 24 (columns 2..79) and prints the MIK text centred: column 41 - length / 2,
// rounded halves to even. The text cursor stays right behind the text.
void ShowPrompt(Editor& editor, std::string_view text);
// Blinks the cursor cross and a "_" at the text cursor until a key is available (at least one
// cycle), then reads it.
std::string GetKey(Editor& editor);
// ShowPrompt, then one key: true for "Y" or "y".
bool AskYesNo(Editor& editor, std::string_view question);
// The question when placed cells would overwrite others (reading, inserting, blocks).
bool AskOverlap(Editor& editor);

}  // namespace pellan
