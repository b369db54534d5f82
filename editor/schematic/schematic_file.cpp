/*
 * Writes the drawing as lines with fixed character positions and reads such lines back. Writing
 * scans the area twice, first to find the origin for the header, then to emit the cells. Reading
 * waits for the header and then collects positions and texts without touching a grid. The
 * templates and the reader's character offsets describe one layout and must change together.
 */
#include "editor/schematic/schematic_file.h"

#include <algorithm>
#include <cmath>

#include "editor/coefficients/conversions.h"
#include "editor/runtime/formatted.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/cell_text_parser.h"

namespace pellan {
namespace {

// An underscore makes the next character literal, so this gives "* Drawing  ( 1, 2)" with the
// numbers at offsets 12 and 15, where ReadDrawingSection takes them.
constexpr const char* kHeaderTemplate = "_* Drawing  (##_,##)";
constexpr const char* kCellLineTemplate = "_* ## ## [&]";
constexpr std::size_t kShortestCellLine = 10;  // "* cc rr [" and the closing bracket

GridArea InsideGrid(const GridArea& area) {
  return GridArea{std::max(area.firstColumn, 1), std::max(area.firstRow, 1),
                  std::min(area.lastColumn, kGridColumns), std::min(area.lastRow, kGridRows)};
}

// A two-character number field; one that holds no number reads as 0.
int NumberField(const std::string& line, std::size_t start) {
  // substr throws when it starts past the end, as it would for a header without numbers.
  if (start >= line.size()) return 0;
  return static_cast<int>(std::nearbyint(TextToNumber(std::string_view(line).substr(start, 2))));
}

}  // namespace

bool WriteDrawingSection(TextFile& file, const SchematicGrid& grid, const GridArea& wanted) {
  const GridArea area = InsideGrid(wanted);
  // One past the last column and row stands for "no cell found yet"; both drop together, so
  // testing the column is enough.
  int minColumn = kGridColumns + 1, minRow = kGridRows + 1;
  for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
      if (IsEmptyCell(grid.At(row, column))) continue;
      minColumn = std::min(minColumn, column);
      minRow = std::min(minRow, row);
    }
  }
  const bool anyCell = minColumn <= kGridColumns;
  // One less than the smallest occupied column, so an insert that subtracts it turns that column
  // into 1.
  const double originColumn = anyCell ? minColumn - 1 : 0;
  const double originRow = anyCell ? minRow - 1 : 0;
  if (!file.WriteLine(FormatUsing(kHeaderTemplate, {originColumn, originRow}))) return false;

  for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (IsEmptyCell(cell)) continue;
      const std::string line = FormatUsing(
          kCellLineTemplate, {static_cast<double>(column), static_cast<double>(row), cell});
      if (!file.WriteLine(line)) return false;
    }
  }
  return true;
}

bool CreateEmptySchematicFile(const std::string& fileName, std::string& error) {
  TextFile file;
  const bool written = file.Open(fileName, 'O') &&
                       WriteDrawingSection(file, SchematicGrid(), WholeGrid()) &&
                       file.WriteLine("");
  const bool closed = file.Close();
  if (!written || !closed) error = file.Error();
  return written && closed;
}

bool ReadDrawingSection(TextFile& file, DrawingSection& section) {
  section = DrawingSection{};
  std::string line;
  while (file.ReadLine(line)) {
    // Written lines end in their closing bracket; one that does not and ends the file without
    // its line end was cut off.
    const auto cutBefore = [&](char closing) {
      // back() needs a non-empty line; both callers have checked that.
      return !file.LastLineEnded() && line.back() != closing;
    };
    if (!section.hasHeader) {
      if (!line.empty() && line[0] == '*' && UpperCase(line).find("DRAWING") != std::string::npos) {
        section.hasHeader = true;
        section.originColumn = NumberField(line, 12);
        section.originRow = NumberField(line, 15);
        section.cutShort = cutBefore(')');
      }
      continue;
    }
    if (line.empty() || line[0] != '*') continue;
    // Set before the length check, so a last fragment such as "*  5" still counts as a cut.
    section.cutShort = cutBefore(']');
    if (line.size() < kShortestCellLine) continue;
    // Drops the nine characters through "[" and the final one: a full line of 86 leaves 86 - 10 =
    // 76.
    const std::string_view text = std::string_view(line).substr(9, line.size() - kShortestCellLine);
    section.cells.push_back({NumberField(line, 2), NumberField(line, 5), ParseCellText(text)});
  }
  return file.Error().empty();
}

}  // namespace pellan
