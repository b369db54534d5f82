/*
 * Builds the text of row 24 and waits there for the next command key. GetCommandKey saves the box
 * under the cursor, prints either the status line or the cursor cell, then blinks the cross until
 * a key is ready and leaves it in the editor state. Both texts are 78 characters wide, so one
 * replaces the other completely.
 */
#include "editor/shell/command_key.h"

#include "editor/drawing/renderers.h"
#include "editor/drawing/view.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"
#include "editor/shell/text_store.h"
#include "editor/shell/window_title.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

constexpr int kMessageColumn = 2;
constexpr double kBlinkSeconds = 0.1;
// The status line: row, column, zoom, mode tag, (name,) free share of the text store.
constexpr const char* kStatusWithoutName =
    "F1_-HELP  Точка (##_,##) Мащаб # \\     \\ Схема: NONAME              Памет ##.##%";
// The 19-column name field plus one blank takes the same 20 columns as NONAME and its padding, so
// the percentage stays in place.
constexpr const char* kStatusWithName =
    "F1_-HELP  Точка (##_,##) Мащаб # \\     \\ Схема: \\                 \\ Памет ##.##%";

}  // namespace

std::string ModeTag(const Editor& editor) {
  // Every tag is seven characters long, padded in front where needed, to fill the seven-column
  // field of the formats.
  std::string tag = editor.document.isModified == 1 ? " [EDIT]" : " [READ]";
  if (editor.block.blockDefined == 1) tag = "[BLOCK]";
  if (editor.state.markMode == 1) tag = " [MARK]";
  if (editor.block.copyPending == 1) tag = " [COPY]";
  if (editor.block.movePending == 1) tag = " [MOVE]";
  return tag;
}

std::string StatusLine(const Editor& editor) {
  const EditorState& state = editor.state;
  const std::string& name = editor.document.currentName;
  // The items must follow the order of the format's fields; the name is added below only when the
  // format has a field for it.
  std::vector<FormatItem> items = {static_cast<double>(state.cursorRow),
                                   static_cast<double>(state.cursorColumn),
                                   static_cast<double>(state.zoom), ModeTag(editor)};
  if (!name.empty()) items.emplace_back(name);
  items.emplace_back(FreeTextStorePercent(editor));
  return FormatUsing(Mik(name.empty() ? kStatusWithoutName : kStatusWithName), items);
}

std::string CellInfoLine(const Editor& editor) {
  const EditorState& state = editor.state;
  return FormatUsing("[\\" + std::string(74, ' ') + "\\]",
                     {editor.grid.At(state.cursorRow, state.cursorColumn)});
}

void BlankMessageRow(Editor& editor) {
  editor.screen.Locate(kMessageRow, kMessageColumn);
  editor.screen.PrintText(std::string(78, ' '));
}

void GetCommandKey(Editor& editor) {
  EditorState& state = editor.state;
  Screen& screen = editor.screen;
  // Must come before the first DrawCursor, or the cross itself would be saved as background.
  SaveCursorBackground(editor);
  screen.Locate(kMessageRow, kMessageColumn);
  screen.PrintText(state.cellInfoView == 0 ? StatusLine(editor) : CellInfoLine(editor));
  ShowWindowTitle(editor);
  // A key already waiting skips the blinking; otherwise the check comes once per on and off pair.
  while (!editor.runtime.KeyAvailable(/*withMouse=*/true)) {
    DrawCursor(screen, state.cursorX, state.cursorY, state.scale, 1);
    editor.runtime.Wait(kBlinkSeconds);
    DrawCursor(screen, state.cursorX, state.cursorY, state.scale, 0);
    editor.runtime.Wait(kBlinkSeconds);
  }
  state.keyText = editor.runtime.ReadKey(/*withMouse=*/true);
  state.keyCode = KeyCode(state.keyText);
  state.neighbourCleared = 0;
}

}  // namespace pellan
