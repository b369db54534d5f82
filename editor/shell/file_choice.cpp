#include "editor/shell/file_choice.h"

#include <algorithm>

#include "editor/drawing/cursor_box.h"
#include "editor/drawing/screen_layout.h"
#include "editor/shell/file_names.h"
#include "editor/ui/draw_box.h"
#include "editor/ui/pick_list.h"

namespace pellan {
namespace {

constexpr int kCellPixels = 8;

// The pick list's anchor: the text cell under the cross; row or column 1 would put the box
// on the frame, so they become 2.
int AnchorOf(int pixel) {
  const int cell = pixel / kCellPixels;
  return cell == 1 ? 2 : cell;
}

}  // namespace

std::string MatchedFileName(const std::string& typedName, const std::vector<std::string>& matches) {
  const std::string folder = FolderPart(typedName);
  const std::string name = typedName.substr(folder.size());
  if (matches.empty() || std::find(matches.begin(), matches.end(), name) != matches.end()) {
    return typedName;
  }
  return folder + matches.front();
}

std::string PickMatchingFile(Editor& editor, std::string_view title, const std::string& pattern,
                             const std::vector<std::string>& matches) {
  Screen& screen = editor.screen;
  screen.ResetViewport();
  const ScreenBlock saved = screen.GetBlock(0, 0, Screen::kWidth - 1, Screen::kHeight - 1);
  const int choice = PickList(editor.runtime, title, matches, kPickListLines,
                              AnchorOf(editor.state.cursorX), AnchorOf(editor.state.cursorY),
                              kBoxSingle, kBoxEffectNone, 15);
  screen.ResetViewport();
  screen.PutBlock(0, 0, saved);
  screen.SetViewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
  if (choice < 1 || choice > static_cast<int>(matches.size())) return std::string();
  // The list's names come untouched from the folder: no padding to cut off.
  return FolderPart(pattern) + matches[static_cast<std::size_t>(choice - 1)];
}

void RemoveCursorCross(Editor& editor) {
  if (editor.cursorBackground.bytes.empty()) return;
  editor.screen.PutBlock(CursorBoxLeft(editor.state), CursorBoxTop(editor.state),
                         editor.cursorBackground);
}

}  // namespace pellan
