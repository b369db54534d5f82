// The text overlay of the screen: the text cursor, printing with wrap and scroll, and the
// coloured cells of the text mode.
#include <algorithm>
#include <string>

#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"

namespace pellan {
namespace {

constexpr int kCell = 8;  // pixels per text cell, both ways

// Callers run this before changing anything, so a rejected position leaves the cursor where it
// was.
void RequireTextPosition(int row, int column) {
  if (row < 1 || row > Screen::kTextRows || column < 1 || column > Screen::kTextColumns) {
    throw RuntimeError(kErrorIllegalCall, "text position " + std::to_string(row) + "," +
                                              std::to_string(column) + " outside the screen");
  }
}

}  // namespace

void Screen::Locate(int row, int column) {
  RequireTextPosition(row, column);
  textRow_ = row;
  textColumn_ = column;
  Touch();
}

// CurrentColumn() gives 80 while a wrap is pending; textColumn_ is then 81, which Locate() would
// reject.
void Screen::LocateRow(int row) { Locate(row, CurrentColumn()); }

void Screen::LocateColumn(int column) { Locate(textRow_, column); }

// Rows and columns count from 1, the cells from 0: with 80 columns, row 2, column 3 is index 82.
// There is no range check here, so the position must be valid already.
TextCell& Screen::CellAt(int row, int column) {
  return text_[(row - 1) * kTextColumns + (column - 1)];
}

const TextCell& Screen::TextAt(int row, int column) const {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    throw RuntimeError(kErrorSubscript, "text cell " + std::to_string(row) + "," +
                                            std::to_string(column) + " outside the screen");
  }
  return text_[(row - 1) * kTextColumns + (column - 1)];
}

void Screen::SetTextCell(int row, int column, TextCell cell) {
  TextAt(row, column);  // checks the position
  CellAt(row, column) = cell;
  Touch();
}

void Screen::SetTextCursor(int row, int column, bool visible) {
  RequireTextPosition(row, column);
  textRow_ = row;
  textColumn_ = column;
  textCursorVisible_ = visible;
  Touch();
}

// Keeps the low four bits, so 16 becomes 0. Cells already printed keep their colours.
void Screen::SetColour(int foreground, int background) {
  foreground_ = static_cast<std::uint8_t>(foreground & 15);
  background_ = static_cast<std::uint8_t>(background & 15);
}

// Copying forwards suits the overlap, as the target lies before the source. Outside mode 0 the
// pixels move up by one cell height too, which keeps them aligned with the text. The freed row
// takes the current colours.
void Screen::ScrollUp() {
  std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kTextColumns, text_.end(), TextCell{' ', foreground_, background_});
  if (mode_ != 0) {
    std::copy(pixels_.begin() + kCell * kWidth, pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - kCell * kWidth, pixels_.end(), 0);
  }
}

// On the last row the content moves instead of the cursor, so textRow_ stays within the screen.
void Screen::NewLine() {
  textColumn_ = 1;
  if (textRow_ == kTextRows) {
    ScrollUp();
  } else {
    ++textRow_;
  }
}

void Screen::PrintCharacter(unsigned char c) {
  // The wrap waits until another character comes: printing in column 80 leaves textColumn_ at 81,
  // and a line end then advances one row, not two.
  if (textColumn_ > kTextColumns) NewLine();
  TextCell& cell = CellAt(textRow_, textColumn_);
  cell = TextCell{c, foreground_, background_};
  if (mode_ != 0) {
    // The character replaces its whole cell, foreground on background, whatever the viewport.
    const int left = (textColumn_ - 1) * kCell, top = (textRow_ - 1) * kCell;
    for (int r = 0; r < kCell; ++r) {
      const std::uint8_t bits = font_.Row(c, r);
      // Bit 7 of a glyph row is its leftmost pixel.
      for (int b = 0; b < kCell; ++b) SetPixel(left + b, top + r, (bits >> (7 - b)) & 1);
    }
  }
  ++textColumn_;
}

void Screen::PrintText(std::string_view mik, bool lineEnd) {
  for (char c : mik) PrintCharacter(static_cast<unsigned char>(c));
  if (lineEnd) NewLine();
  Touch();
}

void Screen::PrintFormatted(std::string_view pattern, const std::vector<FormatItem>& items,
                            bool lineEnd) {
  PrintText(FormatUsing(pattern, items), lineEnd);
}

}  // namespace pellan
