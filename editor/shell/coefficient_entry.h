#pragma once
// Typing a coefficient on row 24: a number, a symbol or a two-operand expression.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

inline const std::string kEscapeResult(1, '\x1b');

// quiet 0: clears row 24 and shows the prompt "Коефициент " with 15 "_"; otherwise the caller
// has written its own prompt and put the text cursor where typing starts. Returns the
// 15-character coefficient text, 15 blanks when nothing usable was typed, or kEscapeResult
// when the user pressed Esc.
std::string EnterCoefficient(Editor& editor, int quiet);

}  // namespace pellan
