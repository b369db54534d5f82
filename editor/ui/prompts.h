#pragma once
// Text row 24: prompts and questions, and the key reader of every answer.
#include <functional>
#include <string>
#include <string_view>

#include "editor/state/editor.h"

namespace pellan {

// The text row of prompts, questions and messages.
constexpr int kMessageRow = 24;

// Blanks row 24 (columns 2..79) and prints the MIK text centred: column 41 - length / 2,
// rounded halves to even. The text cursor stays right behind the text.
void ShowPrompt(Editor& editor, std::string_view text);
// The blink of every key reader: show(true) and show(false), each for 0.1 s, while no key
// waits; then show(false) once more, so that the screen is left as after a blink even when a
// key was typed ahead (and is taken without waiting). Returns the key read.
std::string BlinkUntilKey(Editor& editor, const std::function<void(bool on)>& show);
// Blinks the cursor cross and a "_" at the text cursor until a key is available, then reads it.
std::string GetKey(Editor& editor);
// ShowPrompt, then one key: true for "Y" or "y".
bool AskYesNo(Editor& editor, std::string_view question);
// The question when placed cells would overwrite others (reading, inserting, blocks).
bool AskOverlap(Editor& editor);

}  // namespace pellan
