#pragma once
// F1: the key summary over the whole screen, until any key.
#include <array>
#include <string>

#include "editor/state/editor.h"

namespace pellan {

inline constexpr int kHelpLineCount = 23;

// The 23 lines of the help screen as MIK texts, 78 characters each.
const std::array<std::string, kHelpLineCount>& HelpLines();

// Shows the help screen, waits for one key (discarded) and brings the schematic back,
// re-centred on the cursor.
void ShowHelp(Editor& editor);

}  // namespace pellan
