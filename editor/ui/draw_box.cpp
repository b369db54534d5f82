/*
 * Draws framed boxes of characters, with an optional title and, in text mode, a margin or shadow.
 * DrawBox derives the rows, lays the margin or shadow first and prints the frame over it from top
 * to bottom. Text passes through PrintClipped, so a box may lie partly off the screen. The column
 * given is the first one inside the left border.
 */
#include "editor/ui/draw_box.h"

#include <algorithm>
#include <string>

namespace pellan {
namespace {

// Characters of one style; 0 means no character (styles outside 1..4).
struct BoxCharacters {
  unsigned char topLeft, top, topRight;
  unsigned char side;
  unsigned char underLeft, under, underRight;
  unsigned char bottomLeft, bottom, bottomRight;
};

BoxCharacters CharactersOf(int style) {
  switch (style) {
    case kBoxSingle:
      return {0xDA, 0xC4, 0xCF, 0xD3, 0xC3, 0xC4, 0xD4, 0xC0, 0xC4, 0xD9};
    case kBoxDouble:
      return {0xC9, 0xCD, 0xD7, 0xC7, 0xCC, 0xCD, 0xC6, 0xC8, 0xCD, 0xD8};
    case kBoxShaded:
      return {0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0};
    case kBoxSolid:
      return {0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB, 0xDB, 0xDC, 0xDB};
    default:
      return {};
  }
}

// One row of the box starting at its left border column; a missing border character leaves
// that cell as it was.
void PrintBoxRow(Screen& screen, int row, int leftColumn, unsigned char left, std::string_view inner,
                 unsigned char right) {
  if (left != 0) PrintClipped(screen, row, leftColumn, std::string(1, static_cast<char>(left)));
  PrintClipped(screen, row, leftColumn + 1, inner);
  if (right != 0) {
    // The right border follows the length of inner, so a title lines up with the frame only when
    // it is templateLength - 1 characters long.
    PrintClipped(screen, row, leftColumn + 1 + static_cast<int>(inner.size()),
                 std::string(1, static_cast<char>(right)));
  }
}

// A run of one character; nothing for a missing character.
std::string Run(unsigned char c, int count) {
  if (c == 0) return {};
  // A negative count becomes 0; cast to size_t it would ask for a huge string.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(c));
}

void ClearMargin(Screen& screen, int column, int firstRow, int lastRow, int templateLength) {
  screen.SetColour(0, 0);
  // One blank column on either side of the frame: with column 5 and templateLength 10 the box
  // covers columns 4 to 14 and the blanks 3 to 15.
  const std::string blanks(static_cast<std::size_t>(std::max(templateLength + 3, 0)), ' ');
  for (int r = firstRow; r <= lastRow; ++r) PrintClipped(screen, r, column - 2, blanks);
}

// Recolours the cells one row down and one column right of the box; the characters stay.
void CastShadow(Screen& screen, int column, int firstRow, int lastRow, int templateLength, int colour) {
  if (screen.Mode() != 0) return;
  // Bright colours fall back to their dark partner: 14 gives foreground 6 on background 0.
  const int attribute = colour >= 8 ? colour - 8 : colour;
  for (int r = std::max(firstRow, 1); r <= std::min(lastRow, Screen::kTextRows); ++r) {
    for (int c = std::max(column, 1); c <= std::min(column + templateLength, Screen::kTextColumns); ++c) {
      TextCell cell = screen.TextAt(r, c);
      cell.foreground = static_cast<std::uint8_t>(attribute & 15);
      cell.background = static_cast<std::uint8_t>((attribute >> 4) & 15);
      screen.SetTextCell(r, c, cell);
    }
  }
}

}  // namespace

void PrintClipped(Screen& screen, int row, int column, std::string_view text) {
  if (row < 1 || row > Screen::kTextRows || text.empty()) return;
  const int first = std::max(column, 1);
  const int last = std::min(column + static_cast<int>(text.size()) - 1, Screen::kTextColumns);
  if (first > last) return;
  screen.Locate(row, first);
  // Skips what lies left of the screen: "ABCDE" at column -1 prints "CDE" at column 1.
  screen.PrintText(text.substr(static_cast<std::size_t>(first - column),
                               static_cast<std::size_t>(last - first + 1)));
}

void DrawBox(Screen& screen, const VideoState& video, std::string_view title, int column, int row,
             int height, int templateLength, int style, int effect, int colour) {
  const bool titled = !title.empty();
  // With a title, row is the line under it: for row 5 and height 3 the top is 3, the title 4, the
  // contents 6 to 8 and the bottom 9.
  const int topRow = titled ? row - 2 : row;
  height = std::max(height, 0);
  const int bottomRow = row + height + 1;

  if (IsTextMode(video)) {
    if (effect == kBoxEffectMargin) ClearMargin(screen, column, topRow - 1, bottomRow + 1, templateLength);
    if (effect == kBoxEffectShadow) CastShadow(screen, column, topRow + 1, bottomRow + 1, templateLength, colour);
    // Has to follow ClearMargin, which leaves the colour at 0, 0.
    screen.SetColour(colour, 0);
  }

  const BoxCharacters box = CharactersOf(style);
  const int inner = templateLength - 1;
  const int left = column - 1;
  PrintBoxRow(screen, topRow, left, box.topLeft, Run(box.top, inner), box.topRight);
  if (titled) {
    PrintBoxRow(screen, row - 1, left, box.side, title, box.side);
    PrintBoxRow(screen, row, left, box.underLeft, Run(box.under, inner), box.underRight);
  }
  const std::string blanks = Run(' ', inner);
  for (int i = 1; i <= height; ++i) PrintBoxRow(screen, row + i, left, box.side, blanks, box.side);
  PrintBoxRow(screen, bottomRow, left, box.bottomLeft, Run(box.bottom, inner), box.bottomRight);

  // Where the line end after the bottom border would leave it (without scrolling the screen).
  if (bottomRow >= 0 && bottomRow < Screen::kTextRows) screen.Locate(bottomRow + 1, 1);
}

}  // namespace pellan
