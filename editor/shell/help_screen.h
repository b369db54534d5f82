#pragma once
// F1: the key summary over the whole screen, and a second page of the keys added since.
#include <array>
#include <string>

#include "editor/state/editor.h"

namespace pellan {

inline constexpr int kHelpLineCount = 23;

using HelpPage = std::array<std::string, kHelpLineCount>;

// The 23 lines of the help screen as MIK texts, 78 characters each.
const HelpPage& HelpLines();
// Its second page, laid out alike: the keys and the mouse that the original did not have.
const HelpPage& NewKeysHelpLines();

// Shows the help screen and waits for a key: PgDn or F1 there turns to the second page, PgUp
// there back; any other key (discarded) brings the schematic back, re-centred on the cursor.
void ShowHelp(Editor& editor);

}  // namespace pellan
