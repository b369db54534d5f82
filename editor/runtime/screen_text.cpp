/*
 * Turns screen cells back into characters. In text mode the stored characters are simply copied.
 * In graphics mode each cell's 8 x 8 pixels are compared with the font, giving a list of
 * characters that fit, and a second pass over the row picks one from each list, looking at
 * neighbours where the list is ambiguous.
 */
#include "editor/runtime/screen_text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pellan {
namespace {

using CellPixels = std::array<std::uint8_t, 8>;

bool IsCyrillic(unsigned char c) { return c >= 0x80 && c <= 0xBF; }
bool IsLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// row and column count from 1: row 2, column 3 covers x 16 to 23 and y 8 to 15. The leftmost pixel
// goes to bit 0x80, as in the font's rows.
CellPixels ReadCell(const Screen& screen, int row, int column) {
  CellPixels rows{};
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (screen.Pixel((column - 1) * 8 + b, (row - 1) * 8 + r) != 0) rows[r] |= 0x80 >> b;
    }
  }
  return rows;
}

bool GlyphMatches(const Font& font, unsigned char c, const CellPixels& rows) {
  for (int r = 0; r < 8; ++r) {
    if (font.Row(c, r) != rows[r]) return false;
  }
  return true;
}

// What a graphics cell may show: the characters whose glyphs match its pixels, the one last
// printed there first, then printable ASCII, the upper half and the control pictures.
struct CellReading {
  // Never empty once ReadCharacter returns, so front() may be used unchecked.
  std::vector<unsigned char> candidates;
  bool certain = false;
};

CellReading ReadCharacter(const Screen& screen, int row, int column) {
  const CellPixels rows = ReadCell(screen, row, column);
  if (rows == CellPixels{}) return {{' '}, true};
  const Font& font = screen.GetFont();
  const unsigned char printed = screen.TextAt(row, column).character;
  CellReading reading;
  if (GlyphMatches(font, printed, rows)) reading.candidates.push_back(printed);
  // 0x100 to 0x11F wrap to 0 to 0x1F, which puts the control pictures last.
  for (int i = 0x20; i < 0x120; ++i) {
    const auto c = static_cast<unsigned char>(i & 0xFF);
    if (c != printed && GlyphMatches(font, c, rows)) reading.candidates.push_back(c);
  }
  // Set before the 0 byte is added, or a cell matching no glyph would count as certain.
  reading.certain = reading.candidates.size() == 1;
  if (reading.candidates.empty()) reading.candidates.push_back(0);
  return reading;
}

// Latin and Cyrillic letters that look alike are told apart by their word: Cyrillic when a
// letter of the word is certainly Cyrillic, else Latin.
std::string ReadGraphicsRow(const Screen& screen, int row) {
  std::array<CellReading, Screen::kTextColumns> cells;
  for (int k = 0; k < Screen::kTextColumns; ++k) cells[k] = ReadCharacter(screen, row, k + 1);
  std::string text;
  for (int k = 0; k < Screen::kTextColumns; ++k) {
    const auto& candidates = cells[k].candidates;
    unsigned char chosen = candidates.front();
    if (!cells[k].certain && IsLatin(chosen)) {
      bool cyrillicWord = false;
      for (int step : {-1, 1}) {
        // Only a blank or the row's edge ends a word, so punctuation belongs to it.
        for (int j = k + step; j >= 0 && j < Screen::kTextColumns && cells[j].candidates.front() != ' ';
             j += step) {
          cyrillicWord = cyrillicWord || (cells[j].certain && IsCyrillic(cells[j].candidates.front()));
        }
      }
      for (unsigned char c : candidates) {
        if (cyrillicWord && IsCyrillic(c)) {
          chosen = c;
          break;
        }
      }
    }
    text += static_cast<char>(chosen);
  }
  return text;
}

}  // namespace

std::string ScreenText(const Screen& screen, int row, int column, int length) {
  if (row < 1 || row > Screen::kTextRows || length <= 0) return "";
  const int first = column < 1 ? 1 : column;
  // With column -1 and length 4, first is 1 and last is 2: cells left of the row use up length.
  const int last = std::min(column + length - 1, static_cast<int>(Screen::kTextColumns));
  if (first > last) return "";
  // The whole row is read first, as letters outside the range can decide a word inside it.
  if (screen.Mode() != 0) return ReadGraphicsRow(screen, row).substr(first - 1, last - first + 1);
  std::string text;
  for (int k = first; k <= last; ++k) text += static_cast<char>(screen.TextAt(row, k).character);
  return text;
}

}  // namespace pellan
