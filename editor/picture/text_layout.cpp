#include "editor/picture/text_layout.h"

#include <algorithm>
#include <cctype>

#include "editor/drawing/cell_renderer.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

constexpr double kLayoutScale = 4;            // zoom 8
constexpr double kNumberShare = 7.0 / 6;  // node numbers a little larger than the labels
constexpr double kSubscriptShare = 0.7, kSubscriptDrop = 0.25;  // of the name's size
constexpr double kGapPoints = 1.5;      // between a text and what it stands beside

// Screen pixel (x, y) of zoom 8 in the picture's units.
struct PixelMapping {
  const PictureMapping& m;
  double X(double x) const { return (x + 0.5) * m.unitX; }
  double Y(double y) const { return (y + 0.5) * m.unitY; }
};

// The pieces of a text with their ink box, the first piece's baseline starting at (0, 0).
PlacedText Typeset(PlacedText::Kind kind, const std::string& text, double size, TextMeasure& measure) {
  PlacedText placed{kind, text, {}, {}};
  const std::size_t digits = SubscriptStart(text);
  placed.pieces.push_back({text.substr(0, digits), 0, 0, size});
  if (digits != std::string::npos) {
    const double advance = measure.Extents(placed.pieces[0].text, size).x_advance;
    placed.pieces.push_back({text.substr(digits), advance, kSubscriptDrop * size, kSubscriptShare * size});
  }
  bool first = true;
  for (const PictureText& piece : placed.pieces) {
    const cairo_text_extents_t ink = measure.Extents(piece.text, piece.size);
    const TextBox box{piece.x + ink.x_bearing, piece.baseline + ink.y_bearing,
                      piece.x + ink.x_bearing + ink.width, piece.baseline + ink.y_bearing + ink.height};
    placed.box = first ? box
                       : TextBox{std::min(placed.box.left, box.left), std::min(placed.box.top, box.top),
                                 std::max(placed.box.right, box.right), std::max(placed.box.bottom, box.bottom)};
    first = false;
  }
  return placed;
}

// The text moved so that its box's corner is at (left, top).
PlacedText MovedTo(PlacedText text, double left, double top) {
  const double dx = left - text.box.left, dy = top - text.box.top;
  for (PictureText& piece : text.pieces) {
    piece.x += dx;
    piece.baseline += dy;
  }
  text.box = {text.box.left + dx, text.box.top + dy, text.box.right + dx, text.box.bottom + dy};
  return text;
}

// Where a multiplier's label may stand, best first: as corners (left, top) of its box.
std::vector<std::pair<double, double>> LabelPlaces(const PixelMapping& p, int x, int y, Direction dir,
                                                  double width, double height) {
  const double sign = dir == Direction::kUp || dir == Direction::kLeft ? -1 : 1;
  std::vector<std::pair<double, double>> places;
  if (dir == Direction::kLeft || dir == Direction::kRight) {
    // Below the triangle's middle, then above it; then shifted along it either way.
    const double middle = p.X(x + sign * 25 * kLayoutScale), half = p.Y(y + 5 * kLayoutScale) - p.Y(y);
    const double below = p.Y(y) + half + kGapPoints, above = p.Y(y) - half - kGapPoints - height;
    for (const double shift : {0.0, 0.5, -0.5}) {
      const double left = middle - width / 2 + shift * width;
      places.emplace_back(left, below);
      places.emplace_back(left, above);
    }
  } else {
    // Right of the triangle, centred on its middle, then left of it; then shifted along it.
    const double middle = p.Y(y + sign * 10 * kLayoutScale), half = p.X(x + 10 * kLayoutScale) - p.X(x);
    const double right = p.X(x) + half + kGapPoints, left = p.X(x) - half - kGapPoints - width;
    for (const double shift : {0.0, -0.5, 0.5}) {
      const double top = middle - height / 2 + shift * height;
      places.emplace_back(right, top);
      places.emplace_back(left, top);
    }
  }
  return places;
}

bool OverlapsAny(const TextBox& box, const std::vector<PlacedText>& placed) {
  return std::any_of(placed.begin(), placed.end(),
                     [&box](const PlacedText& other) { return box.Overlaps(other.box); });
}

}  // namespace

UsedCells FindUsedCells(const SchematicGrid& grid) {
  UsedCells used;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      if (IsEmptyCell(grid.At(row, column))) continue;
      used.firstColumn = std::min(used.firstColumn, column);
      used.lastColumn = std::max(used.lastColumn, column);
      used.firstRow = std::min(used.firstRow, row);
      used.lastRow = std::max(used.lastRow, row);
    }
  }
  return used;
}

std::size_t SubscriptStart(const std::string& text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) ||
                        static_cast<unsigned char>(text[0]) >= 0x80)) {
    return std::string::npos;
  }
  const std::size_t last = text.find_last_not_of("0123456789");
  return last == text.size() - 1 ? std::string::npos : last + 1;
}

std::vector<PlacedText> LayOutTexts(const SchematicGrid& grid, const UsedCells& used, bool labels,
                                    const PictureMapping& mapping) {
  const PixelMapping p{mapping};
  TextMeasure measure;
  std::vector<PlacedText> placed;
  // The numbers first: they stand where the screen writes them, above and left of their node,
  // clear of the elements that leave it.
  for (int row = used.firstRow; row <= used.lastRow; ++row) {
    for (int column = used.firstColumn; column <= used.lastColumn; ++column) {
      const GridCell& cell = grid.At(row, column);
      if (!IsNumbered(cell) || NodeNumberOf(cell) < 0) continue;
      const PlacedText number = Typeset(PlacedText::Kind::kNodeNumber, std::to_string(NodeNumberOf(cell)),
                                        kNumberShare * mapping.labelSize, measure);
      const int x = CellPixelX(used, column), y = CellPixelY(used, row);
      const double width = number.box.right - number.box.left, height = number.box.bottom - number.box.top;
      placed.push_back(MovedTo(number, p.X(x - 11 * kLayoutScale) - width, p.Y(y - 6 * kLayoutScale) - height));
    }
  }
  if (!labels) return placed;
  for (int row = used.firstRow; row <= used.lastRow; ++row) {
    for (int column = used.firstColumn; column <= used.lastColumn; ++column) {
      const GridCell& cell = grid.At(row, column);
      for (Direction dir : {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight}) {
        if (FieldLetter(cell, dir) != 'M') continue;
        const std::string text = MikToUtf8(CoefficientLabel(FieldParameter(cell, dir)));
        if (text.empty()) continue;
        const PlacedText label = Typeset(PlacedText::Kind::kLabel, text, mapping.labelSize, measure);
        const auto places = LabelPlaces(p, CellPixelX(used, column), CellPixelY(used, row), dir,
                                        label.box.right - label.box.left, label.box.bottom - label.box.top);
        // The first free place; where none is free, the first.
        auto chosen = std::find_if(places.begin(), places.end(), [&](const auto& corner) {
          return !OverlapsAny(MovedTo(label, corner.first, corner.second).box, placed);
        });
        if (chosen == places.end()) chosen = places.begin();
        placed.push_back(MovedTo(label, chosen->first, chosen->second));
      }
    }
  }
  return placed;
}

}  // namespace pellan
