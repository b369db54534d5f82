#pragma once
// The cell text of a drawing line, also when its labels do not stand at their usual places.
#include <string_view>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

// A text with "L:", "R:", "U:", "D:" (any letter case) at positions 5, 23, 41 and 59 is taken
// as it is (cut or blank-filled to 76 characters); any other text is rebuilt field by field
// from wherever its labels stand.
GridCell ParseCellText(std::string_view text);

}  // namespace pellan
