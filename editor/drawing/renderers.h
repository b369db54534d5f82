#pragma once
// One renderer per element of a cell field, the node with its number, and the cursor cross.
// (x, y) is the screen position of the cell's grid point, s the drawing scale (zoom / 2).
#include <string_view>

#include "editor/runtime/drawing_target.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {

void DrawLine(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour);
void DrawBypass(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour);
void DrawDelay(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour);
void DrawMultiplier(DrawingTarget& screen, int x, int y, double s, Direction dir, int colour);
void DrawInput(DrawingTarget& screen, int x, int y, double s);
void DrawOutput(DrawingTarget& screen, int x, int y, double s);
void DrawNode(DrawingTarget& screen, int x, int y, double s, std::string_view label, int colour);
// The dot alone, for a picture that writes the numbers in its own font.
void DrawNodeDot(DrawingTarget& screen, int x, int y, double s, int colour);
void DrawCursor(DrawingTarget& screen, int x, int y, double s, int colour);

}  // namespace pellan
