/*
 * Draws one grid cell through the element renderers, and on request the coefficients beside its
 * multipliers. DrawCellContents paints the node and then passes the four directions to DrawField,
 * which picks a renderer by field letter. DrawCoefficientLabels is a separate pass over the same
 * fields: it takes its text from CoefficientLabel, which formats numbers with ShortestNumber.
 */
#include "editor/drawing/cell_renderer.h"

#include <charconv>
#include <string>

#include "editor/coefficients/conversions.h"
#include "editor/drawing/renderers.h"
#include "editor/drawing/stroke_geometry.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

// A letter without a case draws nothing. Input and output take no direction, so they are drawn
// only from the left and right field respectively; in another field their letters leave no mark.
void DrawField(DrawingTarget& target, const GridCell& cell, Direction dir, int x, int y, double s,
               int colour) {
  switch (FieldLetter(cell, dir)) {
    case 'A': DrawLine(target, x, y, s, dir, colour); break;
    case 'J': DrawBypass(target, x, y, s, dir, colour); break;
    case 'D': DrawDelay(target, x, y, s, dir, colour); break;
    case 'M': DrawMultiplier(target, x, y, s, dir, colour); break;
    case 'I':
      if (dir == Direction::kLeft) DrawInput(target, x, y, s);
      break;
    case 'O':
      if (dir == Direction::kRight) DrawOutput(target, x, y, s);
      break;
    default: break;
  }
}

// Short numbers read best in positional form (0.001, not 1e-03); long ones in the shorter.
std::string ShortestNumber(double value) {
  constexpr int kLongestPositional = 12;
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same double. A
  // value too long for the buffer sets ec and falls through to the other form, as does 1e-13,
  // whose 15 positional characters exceed the limit.
  const auto positional =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (positional.ec == std::errc() && positional.ptr - buffer <= kLongestPositional) {
    return std::string(buffer, positional.ptr);
  }
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, shortest.ptr);
}

}  // namespace

void DrawCellContents(DrawingTarget& target, const GridCell& cell, int x, int y, double s,
                      int colour, bool nodeNumber) {
  if (IsNumbered(cell)) {
    if (nodeNumber) {
      DrawNode(target, x, y, s, std::to_string(NodeNumberOf(cell)), colour);
    } else {
      DrawNodeDot(target, x, y, s, colour);
    }
  }
  for (Direction dir : {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight}) {
    DrawField(target, cell, dir, x, y, s, colour);
  }
}

std::string CoefficientLabel(std::string_view coefficientText) {
  const double value = TextToNumber(coefficientText);
  // Zero stands for both a symbol and a real zero, so either is shown as its own text: "0.00  "
  // gives "0.00".
  if (value != 0) return ShortestNumber(value);
  const std::size_t end = coefficientText.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(coefficientText.substr(0, end + 1));
}

void DrawCoefficientLabels(DrawingTarget& target, const GridCell& cell, int x, int y, double s) {
  // Clear of the triangle's base corners by two scale units, beside its middle, on the side
  // away from the node numbers (they stand above and to the left of their nodes).
  constexpr double kGap = 2;
  for (Direction dir : {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight}) {
    if (FieldLetter(cell, dir) != 'M') continue;
    const std::string label = CoefficientLabel(FieldParameter(cell, dir));
    if (label.empty()) continue;
    // The frame only converts coordinates here. A multiplier to the right of (200, 100) at scale 2
    // gets its label at (250, 114): 25 units along, 7 across.
    const ElementFrame frame(target, x, y, s, dir, 1);
    const double along = frame.Vertical() ? 10 : 25;
    const double across = frame.Vertical() ? 10 + kGap : 5 + kGap;
    target.DrawLabel(RoundPixel(frame.X(along, across)), RoundPixel(frame.Y(along, across)), label,
                     frame.Vertical());
  }
}

}  // namespace pellan
