/*
 * Gives the cursor cell a node number or takes its number away. EnterNode decides by what the cell
 * holds: a numbered cell is cleared at once, while any other gets a proposal from
 * ProposeNodeNumber and a small key loop in which AcceptsNodeDigit filters the typing. The grid is
 * changed only after the answer is complete, so Esc leaves no trace in it.
 */
#include "editor/shell/node_entry.h"

#include <optional>

#include "editor/coefficients/conversions.h"
#include "editor/drawing/redraw.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

constexpr int kNodeFieldWidth = 4;

void ShowNodePrompt(Editor& editor, int number) {
  ShowPrompt(editor, FormatUsing(Mik("Възел: ####"), {static_cast<double>(number)}));
}

// The number typed (0 too), the proposal when nothing was typed; none after Esc.
std::optional<int> AskNodeNumber(Editor& editor, int proposal) {
  ShowNodePrompt(editor, proposal);
  std::string typed;
  while (true) {
    const std::string key = GetKey(editor);
    // Extended keys arrive as two characters and are ignored here.
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c >= '0' && c <= '9') {
      // A refused digit leaves the typed text as it was: after "60", a "1" is dropped and "60"
      // stands.
      if (!AcceptsNodeDigit(typed, c)) continue;
      typed += c;
      ShowNodePrompt(editor, static_cast<int>(TextToNumber(typed)));
    } else if (c == 8) {
      if (!typed.empty()) typed.pop_back();
    } else if (c == 13) {
      // Also reached when Backspace has removed all the digits, so "7", Backspace, Enter takes the
      // proposal.
      if (typed.empty()) return proposal;
      return static_cast<int>(TextToNumber(typed));
    } else if (c == 27) {
      return std::nullopt;
    }
  }
}

}  // namespace

int ProposeNodeNumber(Editor& editor) {
  // The table is rebuilt first because the search trusts inUse to match the grid.
  RebuildNodeTable(editor.grid, editor.nodes);
  int n = 1;
  while (n <= kMaxNodeNumber && editor.nodes.inUse[n] != 0) ++n;
  return n;
}

bool AcceptsNodeDigit(const std::string& typed, char digit) {
  const std::string longer = typed + digit;
  return static_cast<int>(longer.size()) <= kNodeFieldWidth &&
         TextToNumber(longer) <= kMaxNodeNumber;
}

void EnterNode(Editor& editor) {
  EditorState& state = editor.state;
  // This is a reference into the grid, so the replacements below change the schematic itself.
  GridCell& cell = editor.grid.At(state.cursorRow, state.cursorColumn);
  if (IsNumbered(cell)) {
    cell.replace(0, kNodeFieldWidth, std::string(kNodeFieldWidth, ' '));
    // Removal redraws the whole visible window, whereas entering a number redraws just its own
    // cell.
    Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
    editor.document.isModified = 1;
    return;
  }
  const std::optional<int> number = AskNodeNumber(editor, ProposeNodeNumber(editor));
  if (!number) return;
  cell.replace(0, kNodeFieldWidth, FormatNodeNumber(*number));
  Redraw(editor, state.cursorColumn, state.cursorColumn, state.cursorRow, state.cursorRow, 0);
  editor.document.isModified = 1;
  editor.document.isEmpty = 0;
}

}  // namespace pellan
