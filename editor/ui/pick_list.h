#pragma once
// A numbered list of texts in a box; the user types a number or moves the highlight bar with
// the cursor keys and confirms with Return; Esc gives up.
#include <string>
#include <string_view>
#include <vector>

#include "editor/runtime/runtime.h"

namespace pellan {

inline constexpr int kPickListLines = 18;  // the most lines the file dialogues show

// Returns the chosen entry, 1 to entries.size(), or 0 after Esc. The first list line starts in
// text column `column` of row row + 1 (a column of 0 or less centres the box); the box moves so
// that it stays on the screen above row 24. With fewer than ten entries one key decides. The
// caller saves the screen before and restores it afterwards; the title and the entries are not
// changed.
int PickList(Runtime& runtime, std::string_view title, const std::vector<std::string>& entries,
             int maxLines, int column, int row, int boxStyle, int boxEffect, int colour);

}  // namespace pellan
