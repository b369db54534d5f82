#pragma once
// The drawing section of a schematic file: a header line with the drawing's origin, then one
// line per non-empty cell ("* col row [cell text]"), CR LF, MIK bytes unchanged.
#include <string>
#include <vector>

#include "editor/runtime/text_file.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// A rectangle of cells, corners included.
struct GridArea {
  int firstColumn = 1, firstRow = 1, lastColumn = kGridColumns, lastRow = kGridRows;
};
inline GridArea WholeGrid() { return GridArea{}; }

// Writes the header for the area's non-empty cells and then their cell lines, in scan order.
// False when the file refused a line (the reason is in file.Error()).
bool WriteDrawingSection(TextFile& file, const SchematicGrid& grid, const GridArea& area);

// A new empty schematic: the header with origin 0, 0 and one empty line. False with the reason
// in `error` when the file could not be written.
bool CreateEmptySchematicFile(const std::string& fileName, std::string& error);

struct ParsedCellLine {
  int column = 0, row = 0;  // as written, absolute grid positions
  GridCell text;            // already through ParseCellText
};

struct DrawingSection {
  bool hasHeader = false;  // a file without a header holds no drawing
  int originColumn = 0, originRow = 0;
  std::vector<ParsedCellLine> cells;
  // The file ends inside a line of the drawing (the header or a cell line lacks its closing
  // bracket and its line end): it was cut short, a full disk say, and cells are missing.
  bool cutShort = false;
};

// Reads the file to its end. Lines before the header (the netlist) are ignored; after it, lines
// that do not start with "*" and lines too short to hold a position and brackets are skipped.
// False when reading failed (the reason is in file.Error()); a file cut short reads whole up to
// its cut and is marked so.
bool ReadDrawingSection(TextFile& file, DrawingSection& section);

}  // namespace pellan
