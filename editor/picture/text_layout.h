#pragma once
// The texts of a picture: the node numbers and, when asked for, the coefficient labels, all
// upright in one font. Each label takes the first of its places beside its multiplier where it
// overlaps no node number and no label placed before it; a name that ends in digits gets them
// as a subscript (A11 as A with 11 set lower and smaller).
#include <string>
#include <vector>

#include "editor/picture/cairo_target.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

struct UsedCells {
  int firstColumn = kGridColumns + 1, lastColumn = 0, firstRow = kGridRows + 1, lastRow = 0;
  bool Any() const { return lastColumn > 0; }
};

// The smallest range of columns and rows that holds every non-empty cell.
UsedCells FindUsedCells(const SchematicGrid& grid);

// The first used cell's grid point in zoom-8 screen pixels is (0, 0).
inline int CellPixelX(const UsedCells& used, int column) { return 200 * (column - used.firstColumn); }
inline int CellPixelY(const UsedCells& used, int row) { return 80 * (row - used.firstRow); }

struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  // Sharing more than an edge.
  bool Overlaps(const TextBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

struct PlacedText {
  enum class Kind { kNodeNumber, kLabel } kind;
  std::string text;                // UTF-8, as a whole
  std::vector<PictureText> pieces;  // the name, then its subscript
  TextBox box;                     // where the pieces' ink lies
};

// In the picture's units of `mapping` (points), placed as the drawing of the used cells is.
std::vector<PlacedText> LayOutTexts(const SchematicGrid& grid, const UsedCells& used, bool labels,
                                    const PictureMapping& mapping);

// A name with digits at its end and something else before: where those digits begin;
// std::string::npos for anything else (numbers included).
std::size_t SubscriptStart(const std::string& text);

}  // namespace pellan
