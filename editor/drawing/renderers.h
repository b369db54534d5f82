#pragma once
// One renderer per element of a cell field, the node with its number, and the cursor cross.
// (x, y) is the screen position of the cell's grid point, s the drawing scale (zoom / 2).
#include <string_view>

#include "editor/runtime/screen.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {

void DrawLine(Screen& screen, int x, int y, double s, Direction dir, int colour);
void DrawBypass(Screen& screen, int x, int y, double s, Direction dir, int colour);
void DrawDelay(Screen& screen, int x, int y, double s, Direction dir, int colour);
void DrawMultiplier(Screen& screen, int x, int y, double s, Direction dir, int colour);
void DrawInput(Screen& screen, int x, int y, double s);
void DrawOutput(Screen& screen, int x, int y, double s);
void DrawNode(Screen& screen, int x, int y, double s, std::string_view label, int colour);
void DrawCursor(Screen& screen, int x, int y, double s, int colour);

}  // namespace pellan
