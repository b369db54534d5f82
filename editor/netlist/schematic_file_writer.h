#pragma once
// The saved schematic on disk: netlist section, one empty line, the drawing of the whole grid.
#include <string>
#include <vector>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

// Writes into a temporary file beside `fileName` and puts it in place only when everything
// was written, so that a failure never destroys the previous file (ReplaceFile). On failure
// returns false with the reason in `error`.
bool WriteSchematicFile(const std::string& fileName, const std::vector<std::string>& netlist,
                        const SchematicGrid& grid, std::string& error);

}  // namespace pellan
