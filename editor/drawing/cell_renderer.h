#pragma once
// One cell at its grid point: the node and the elements of its four fields, each by its
// renderer; and, when asked for, the coefficients written beside its multipliers. Shared by
// the screen's redraw and the vector picture.
#include <string>
#include <string_view>

#include "editor/runtime/drawing_target.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// The node first (its number too unless `nodeNumber` is false), then the fields U, D, L, R.
void DrawCellContents(DrawingTarget& target, const GridCell& cell, int x, int y, double s,
                      int colour, bool nodeNumber = true);

// The coefficient of every multiplier of the cell, below a horizontal triangle and to the
// right of a vertical one, reading along it.
void DrawCoefficientLabels(DrawingTarget& target, const GridCell& cell, int x, int y, double s);

// The text a label shows: a number in its shortest exact form (+2.000000000000 is "2"), a
// symbol without its trailing blanks; empty when the coefficient is blank.
std::string CoefficientLabel(std::string_view coefficientText);

}  // namespace pellan
