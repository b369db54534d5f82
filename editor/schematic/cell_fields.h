#pragma once
// The four direction fields of a cell and the neighbours they lead to.
#include <string>
#include <string_view>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

enum class Direction { kLeft, kRight, kUp, kDown };  // L, R, U, D: scan codes 75, 77, 72, 80

inline constexpr Direction kDirections[] = {Direction::kLeft, Direction::kRight, Direction::kUp,
                                            Direction::kDown};

// 1-based start of the field in the cell text: L 7, R 25, U 43, D 61.
int FieldStart(Direction d);
char DirectionLetter(Direction d);          // 'L', 'R', 'U', 'D'
Direction Opposite(Direction d);
int ColumnStep(Direction d);                // -1, +1, 0, 0
int RowStep(Direction d);                   // 0, 0, -1, +1
bool DirectionFromScanCode(int scanCode, Direction& d);

// The 16 characters of a field, its element letter (first character) and its 15-character
// parameter.
std::string Field(const GridCell& cell, Direction d);
char FieldLetter(const GridCell& cell, Direction d);
std::string FieldParameter(const GridCell& cell, Direction d);
// Overwrites the field in place with `field`, blank-filled or cut to 16 characters.
void SetField(GridCell& cell, Direction d, std::string_view field);

// The first field (in the order L, R, U, D) whose element letter is `letter`, found as the
// text ":" + letter; false when there is none.
bool FindField(const GridCell& cell, char letter, Direction& d);

bool IsEmptyCell(const GridCell& cell);     // equals EmptyCell() exactly
bool IsNumbered(const GridCell& cell);      // node field not 4 blanks

}  // namespace pellan
