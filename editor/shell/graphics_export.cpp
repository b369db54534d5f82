/*
 * Exports the used part of the schematic by drawing it on the screen and dumping the screen's
 * pixels to a file. UsedCells finds the rectangle to show, FitToDrawing turns it into a zoom and
 * an origin, and ExportGraphicsFile puts both into the editor state, redraws and dumps. The dump
 * reads what the screen shows, so everything meant for the file must be drawn before it. The
 * user's view is saved first and put back before the final redraw.
 */
#include "editor/shell/graphics_export.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/drawing/redraw.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/shell/block_marking.h"
#include "editor/shell/file_names.h"
#include "editor/ui/printer_dump.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// Inclusive corners. The prompt on text row 24 starts at y = 184, below this area, and so stays
// out of the file.
constexpr int kDumpRight = 639, kDumpBottom = 175;
constexpr int kNameRow = 2, kNameEndColumn = 78;

// Only the Latin letters change, as the file names of the dialogues do.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The view values the export changes, to be put back afterwards.
struct SavedView {
  explicit SavedView(const EditorState& s)
      : firstColumn(s.firstColumn), lastColumn(s.lastColumn), firstRow(s.firstRow),
        lastRow(s.lastRow), zoom(s.zoom), originX(s.originX), originY(s.originY) {}
  void Restore(EditorState& s) const {
    s.firstColumn = firstColumn;
    s.lastColumn = lastColumn;
    s.firstRow = firstRow;
    s.lastRow = lastRow;
    s.zoom = zoom;
    // The scale has no saved copy because it is kept at half the zoom.
    s.scale = zoom / 2.0;
    s.originX = originX;
    s.originY = originY;
  }
  int firstColumn, lastColumn, firstRow, lastRow, zoom, originX, originY;
};

// "Схема: NAME" ending in column 78 of row 2; a name too long for the row keeps its end.
void PrintSchematicName(Screen& screen, const std::string& name) {
  std::string text = Mik("Схема: ") + UpperCase(name);
  if (text.size() > kNameEndColumn) text = text.substr(text.size() - kNameEndColumn);
  // "Схема: FILTER" has 13 bytes and starts at column 66; a text cut to 78 bytes starts at column
  // 1.
  screen.Locate(kNameRow, kNameEndColumn + 1 - static_cast<int>(text.size()));
  screen.PrintText(text);
}

}  // namespace

std::optional<CellBox> UsedCells(const Editor& editor) {
  const BlockMarks& block = editor.block;
  // The block bounds are inclusive. If a first bound exceeds its last, the loops do not run and
  // the area counts as empty.
  const bool inBlock = block.blockDefined == 1;
  const int columnFrom = inBlock ? block.blockFirstColumn : 1;
  const int columnTo = inBlock ? block.blockLastColumn : kGridColumns;
  const int rowFrom = inBlock ? block.blockFirstRow : 1;
  const int rowTo = inBlock ? block.blockLastRow : kGridRows;
  std::optional<CellBox> box;
  for (int column = columnFrom; column <= columnTo; ++column) {
    for (int row = rowFrom; row <= rowTo; ++row) {
      if (IsEmptyCell(editor.grid.At(row, column))) continue;
      if (!box) {
        box = CellBox{column, column, row, row};
        continue;
      }
      box->firstColumn = std::min(box->firstColumn, column);
      box->lastColumn = std::max(box->lastColumn, column);
      box->firstRow = std::min(box->firstRow, row);
      box->lastRow = std::max(box->lastRow, row);
    }
  }
  return box;
}

ExportView FitToDrawing(const CellBox& box) {
  const int columns = box.lastColumn - box.firstColumn + 1;
  const int rows = box.lastRow - box.firstRow + 1;
  // Four columns in one row give a = 3 and b = 8, so zoom 6 and scale 3.
  const int a = static_cast<int>(std::floor(12.5 / columns));
  const int b = 8 / rows;
  int zoom = 2 * std::min(a, b);
  if (zoom == 0) zoom = 1;  // wider than 12 or higher than 8 cells: half the normal size
  const double scale = zoom / 2.0;
  ExportView view{zoom, 0, 0};
  // The span is counted between grid points: four columns have three gaps of 50 pixels, 450 at
  // scale 3, and start at x = 95. A box larger than the area gets a negative origin: 24 rows at
  // scale 0.5 span 230 pixels, so originY is -27.
  view.originX = static_cast<int>((640 - scale * (box.lastColumn - box.firstColumn) * 50) / 2);
  view.originY = static_cast<int>((176 - scale * (box.lastRow - box.firstRow) * 20) / 2);
  return view;
}

void ExportGraphicsFile(Editor& editor) {
  if (editor.document.isEmpty == 1) return;
  const std::optional<CellBox> box = UsedCells(editor);
  if (!box) {
    ShowFileMessage(editor, Mik("Няма елементи за графичния файл. Файлът не е създаден"));
    return;
  }
  EditorState& state = editor.state;
  // Taken before the first change to the state. No destructor restores it, so a return added
  // further down must call Restore itself.
  const SavedView saved(state);
  const ExportView view = FitToDrawing(*box);
  state.firstColumn = box->firstColumn;
  state.lastColumn = box->lastColumn;
  state.firstRow = box->firstRow;
  state.lastRow = box->lastRow;
  state.zoom = view.zoom;
  state.scale = view.zoom / 2.0;
  state.originX = view.originX;
  state.originY = view.originY;
  state.exportDrawing = 1;
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
  if (editor.block.blockDefined == 1) DrawBlockOutline(editor);

  // A schematic never read or saved is called NONAME, as in the file dialogues.
  const std::string name =
      editor.document.currentName.empty() ? "NONAME" : editor.document.currentName;
  PrintSchematicName(editor.screen, name);
  ShowPrompt(editor, Mik("Създава се графичен файл ") + UpperCase(name) +
                         Mik(".PLP. Моля, почакайте..."));
  const DumpReport report =
      PrintScreenArea(editor.runtime, 0, 0, kDumpRight, kDumpBottom, name + ".PLP", kDumpCreate);

  editor.screen.SetScreenMode(2);
  // Must come before the Redraw below, which takes its window from these fields.
  saved.Restore(state);
  state.exportDrawing = 0;
  DrawFrame(editor);
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
  if (report.outcome == DumpOutcome::kFileError) {
    // Reported only after the screen is rebuilt, so that the message stays visible.
    ShowFileMessage(editor, Mik("Графичният файл не е записан: ") + report.error);
  }
}

}  // namespace pellan
