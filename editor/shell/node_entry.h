#pragma once
// Return outside the block modes: a node number for the cursor cell (proposed or typed), or
// the removal of the number it has.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// The smallest number from 1 to kMaxNodeNumber that no cell carries (kMaxNodeNumber + 1 when
// all are taken); rebuilds the node table.
int ProposeNodeNumber(Editor& editor);
// Whether a digit may be added to the typed number: node numbers have at most 4 digits and
// lie in 0..kMaxNodeNumber, so a digit that would leave that range is refused.
bool AcceptsNodeDigit(const std::string& typed, char digit);

void EnterNode(Editor& editor);

}  // namespace pellan
