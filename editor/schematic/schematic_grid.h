#pragma once
// The schematic in memory: 24 rows x 25 columns of 76-character cell texts (with a row 0 and
// a column 0 that stay empty), the node-number table, the document state and the block marks.
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace pellan {

inline constexpr int kGridRows = 24;
inline constexpr int kGridColumns = 25;
inline constexpr int kMaxNodeNumber = 600;  // kGridRows * kGridColumns
inline constexpr int kCellLength = 76;
inline constexpr int kFieldWidth = 16;
inline constexpr int kParameterWidth = 15;

// Start positions (1-based, as in the cell layout) of the direction fields.
inline constexpr int kFieldL = 7, kFieldR = 25, kFieldU = 43, kFieldD = 61;

using GridCell = std::string;  // always kCellLength characters; At() checks it

// 4 blanks, "L:", 16 blanks, "R:", 16 blanks, "U:", 16 blanks, "D:", 16 blanks.
const GridCell& EmptyCell();

class SchematicGrid {
 public:
  SchematicGrid() { Clear(); }
  // Every cell of the storage, rows 0..24 and columns 0..25, becomes the empty cell.
  void Clear();
  // Rows 0..kGridRows, columns 0..kGridColumns. Unless NDEBUG, a place outside them (which
  // would land unnoticed in the neighbouring row) or a cell that lost its length stops here.
  GridCell& At(int row, int column) {
    return const_cast<GridCell&>(std::as_const(*this).At(row, column));
  }
  const GridCell& At(int row, int column) const {
    assert(row >= 0 && row <= kGridRows && column >= 0 && column <= kGridColumns);
    const GridCell& cell = cells_[row][column];
    assert(cell.size() == kCellLength);
    return cell;
  }
  bool operator==(const SchematicGrid&) const = default;

 private:
  std::array<std::array<GridCell, kGridColumns + 1>, kGridRows + 1> cells_;
};

// Roles of the node table.
inline constexpr int kRolePlain = 0, kRoleInput = 1, kRoleOutput = 2, kRoleKept = 4;

struct NodeTable {
  std::array<std::int16_t, kMaxNodeNumber + 1> inUse{};
  std::array<std::int16_t, kMaxNodeNumber + 1> role{};
};

struct DocumentState {
  std::string currentName;       // base name without extension; empty for a new schematic
  std::string currentExtension;  // with its "."; empty means the default ".PSC"
  int isEmpty = 1;
  int isModified = 0;
};
inline constexpr const char* kDefaultExtension = ".PSC";

struct BlockMarks {
  int blockDefined = 0;
  int blockFirstColumn = 0, blockFirstRow = 0, blockLastColumn = 0, blockLastRow = 0;
  int copyPending = 0;
  int movePending = 0;
};

}  // namespace pellan
