#include "editor/shell/text_store.h"

#include <algorithm>

#include "editor/schematic/cell_fields.h"
#include "editor/shell/help_screen.h"

namespace pellan {
namespace {

// Length and place of a text, kept beside it.
constexpr int kDescriptorBytes = 4;
// The status and cell-info templates, the prompts, the mode tags and the reject sets, which
// live in the store for the whole run.
constexpr int kFixedTextBytes = 2048;

int TextBytes(std::size_t length) { return static_cast<int>(length) + kDescriptorBytes; }

}  // namespace

int UsedTextStore(const Editor& editor) {
  int used = kFixedTextBytes + TextBytes(EmptyCell().size());
  for (const std::string& line : HelpLines()) used += TextBytes(line.size());
  // Empty cells share the one empty text; a cell that holds something has its own copy.
  for (int row = 0; row <= kGridRows; ++row) {
    for (int column = 0; column <= kGridColumns; ++column) {
      const GridCell& cell = editor.grid.At(row, column);
      used += IsEmptyCell(cell) ? kDescriptorBytes : TextBytes(cell.size());
    }
  }
  used += TextBytes(editor.document.currentName.size());
  used += TextBytes(editor.document.currentExtension.size());
  used += TextBytes(editor.reading.lastReadName.size());
  used += TextBytes(editor.state.keyText.size());
  return used;
}

int FreeTextStore(const Editor& editor) {
  return std::max(0, kTextStoreSize - UsedTextStore(editor));
}

double FreeTextStorePercent(const Editor& editor) {
  return 100.0 * FreeTextStore(editor) / kTextStoreSize;
}

}  // namespace pellan
