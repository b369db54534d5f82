#include "editor/shell/erase_menu.h"

#include <string>

#include "editor/drawing/redraw.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/shell/block_marking.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {


enum class EraseChoice { kNone, kSchematic, kNodes, kCoefficients };

// The menu and its copy without the digits and initials blink while no key waits (a choice
// typed ahead is taken at once).
EraseChoice AskEraseChoice(Editor& editor) {
  Screen& screen = editor.screen;
  const std::string shown =
      Mik("                      (1) Схема  (2) Възли  (3) Коефициенти                   ");
  const std::string hidden =
      Mik("                      ( )  хема  ( )  ъзли  ( )  оефициенти                   ");
  const std::string key = BlinkUntilKey(editor, [&](bool on) {
    screen.Locate(kMessageRow, 2);
    screen.PrintText(on ? shown : hidden);
  });
  if (key.size() != 1) return EraseChoice::kNone;
  const auto at = std::string("1Ss2Nn3Vv").find(key[0]);
  if (at == std::string::npos) return EraseChoice::kNone;
  return at < 3   ? EraseChoice::kSchematic
         : at < 6 ? EraseChoice::kNodes
                  : EraseChoice::kCoefficients;
}

bool Ask(Editor& editor, const char* question) { return AskYesNo(editor, Mik(question)); }

// Calls visit(cell) for every cell of the region, columns outer, rows inner.
template <typename Visit>
void ForEachCell(Editor& editor, const GridArea& area, Visit visit) {
  // Both ends are included, and At takes the row first.
  for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
    for (int row = area.firstRow; row <= area.lastRow; ++row) visit(editor.grid.At(row, column));
  }
}

}  // namespace

GridArea EditRegion(const Editor& editor) {
  const BlockMarks& block = editor.block;
  if (block.blockDefined != 1) return WholeGrid();
  return GridArea{block.blockFirstColumn, block.blockFirstRow, block.blockLastColumn,
                  block.blockLastRow};
}

void EraseMenu(Editor& editor) {
  const EraseChoice choice = AskEraseChoice(editor);
  const GridArea area = EditRegion(editor);
  const SchematicGrid before = editor.grid;
  switch (choice) {
    case EraseChoice::kNone:
      return;
    case EraseChoice::kSchematic:
      if (!Ask(editor, "Изтриване на схемата (Y/N) ")) return;
      ForEachCell(editor, area, [](GridCell& cell) { cell = EmptyCell(); });
      RedrawWindow(editor);
      if (editor.block.blockDefined == 1) {
        ClearBlockMarks(editor);
      } else {
        editor.document.isEmpty = 1;
      }
      break;
    case EraseChoice::kNodes:
      if (!Ask(editor, "Изтриване на възлите (Y/N) ")) return;
      ForEachCell(editor, area, [](GridCell& cell) { cell.replace(0, 4, "    "); });
      RedrawWindow(editor);
      break;
    case EraseChoice::kCoefficients:
      if (!Ask(editor, "Установяване на коефициентите на +1 (Y/N) ")) return;
      ForEachCell(editor, area, [](GridCell& cell) {
        for (Direction d : kDirections) {
          if (FieldLetter(cell, d) == 'M') SetField(cell, d, "M1");
        }
      });
      break;
  }
  // Erasing all of a schematic read from a file changes it as much as any edit: its file still
  // holds what was erased.
  if (editor.grid != before) editor.document.isModified = 1;
}

}  // namespace pellan
