/*
 * Reads and writes the four direction fields inside a grid cell's text, and maps directions to
 * letters, steps and opposites, and scan codes to directions. FieldStart() gives the position,
 * counted from 1, on which the field functions build; a field is one letter followed by its
 * parameter.
 */
#include "editor/schematic/cell_fields.h"

#include <algorithm>

namespace pellan {

int FieldStart(Direction d) {
  switch (d) {
    case Direction::kLeft: return kFieldL;
    case Direction::kRight: return kFieldR;
    case Direction::kUp: return kFieldU;
    case Direction::kDown: return kFieldD;
  }
  return kFieldL;
}

char DirectionLetter(Direction d) {
  switch (d) {
    case Direction::kLeft: return 'L';
    case Direction::kRight: return 'R';
    case Direction::kUp: return 'U';
    case Direction::kDown: return 'D';
  }
  return 'L';
}

Direction Opposite(Direction d) {
  switch (d) {
    case Direction::kLeft: return Direction::kRight;
    case Direction::kRight: return Direction::kLeft;
    case Direction::kUp: return Direction::kDown;
    case Direction::kDown: return Direction::kUp;
  }
  return d;
}

int ColumnStep(Direction d) {
  return d == Direction::kLeft ? -1 : d == Direction::kRight ? 1 : 0;
}

// Rows grow downwards, so up is -1.
int RowStep(Direction d) { return d == Direction::kUp ? -1 : d == Direction::kDown ? 1 : 0; }

bool DirectionFromScanCode(int scanCode, Direction& d) {
  switch (scanCode) {
    case 72: d = Direction::kUp; return true;
    case 75: d = Direction::kLeft; return true;
    case 77: d = Direction::kRight; return true;
    case 80: d = Direction::kDown; return true;
    // d keeps its old value for other codes.
    default: return false;
  }
}

std::string Field(const GridCell& cell, Direction d) {
  return cell.substr(FieldStart(d) - 1, kFieldWidth);
}

char FieldLetter(const GridCell& cell, Direction d) { return cell[FieldStart(d) - 1]; }

// Without the - 1 the text begins one character later, behind the field's letter.
std::string FieldParameter(const GridCell& cell, Direction d) {
  return cell.substr(FieldStart(d), kParameterWidth);
}

void SetField(GridCell& cell, Direction d, std::string_view field) {
  std::string text(field.substr(0, kFieldWidth));
  // Cutting and padding to the exact width keep the later fields at their positions.
  text.resize(kFieldWidth, ' ');
  cell.replace(FieldStart(d) - 1, kFieldWidth, text);
}

bool FindField(const GridCell& cell, char letter, Direction& d) {
  // ":X" counts only where a label's colon stands; the labels never move, so this is the first
  // occurrence from the left among the fields L, R, U, D.
  for (Direction candidate : kDirections) {
    // With the same letter in two fields the earlier candidate wins; without a match d stays
    // unchanged.
    if (FieldLetter(cell, candidate) == letter) {
      d = candidate;
      return true;
    }
  }
  return false;
}

bool IsEmptyCell(const GridCell& cell) { return cell == EmptyCell(); }

// Looks at the first four characters alone; anything but four blanks counts as numbered.
bool IsNumbered(const GridCell& cell) { return cell.compare(0, 4, "    ") != 0; }

}  // namespace pellan
