#include "editor/schematic/cell_text_parser.h"

#include <array>
#include <string>

#include "editor/coefficients/conversions.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

constexpr std::array<const char*, 4> kLabels = {"L:", "R:", "U:", "D:"};
// 0-based places of the labels in a cell, just before each field.
constexpr std::array<std::size_t, 4> kLabelIndex = {kFieldL - 3, kFieldR - 3, kFieldU - 3,
                                                    kFieldD - 3};
constexpr int kShortSpan = 16;  // a label and at most 13 characters fit the field unchanged

bool HasStandardLayout(const std::string& upper) {
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    if (upper.compare(kLabelIndex[i], 2, kLabels[i]) != 0) return false;
  }
  return true;
}

// The field from a span of 16 or more characters: blanks removed, a number after the element
// letter rewritten in the coefficient form.
std::string LongSpanField(std::string_view content) {
  const std::string squeezed = SqueezeBlanks(content);
  if (squeezed.empty()) return std::string();
  const double value = TextToNumber(std::string_view(squeezed).substr(1));
  if (value == 0.0) return squeezed;
  return squeezed.substr(0, 1) + FormatCoefficient(value, kParameterWidth);
}

}  // namespace

GridCell ParseCellText(std::string_view text) {
  const std::string upper = UpperCase(text);
  if (upper.size() >= kLabelIndex.back() + 2 && HasStandardLayout(upper)) {
    GridCell cell(text.substr(0, kCellLength));
    cell.resize(kCellLength, ' ');
    return cell;
  }

  GridCell cell = EmptyCell();
  const std::string_view node = text.substr(0, 4);
  cell.replace(0, node.size(), node);
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const std::size_t p = upper.find(kLabels[i]);
    const std::size_t q = i + 1 < kLabels.size() ? upper.find(kLabels[i + 1]) : text.size();
    if (p == std::string::npos || q == std::string::npos || q <= p) continue;
    const std::size_t span = q - p;
    if (span < kShortSpan) {
      cell.replace(kLabelIndex[i], span, text.substr(p, span));
    } else {
      SetField(cell, kDirections[i], LongSpanField(text.substr(p + 2, span - 2)));
    }
  }
  return cell;
}

}  // namespace pellan
