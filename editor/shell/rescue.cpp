#include "editor/shell/rescue.h"

#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_file.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

bool GridHasCells(const SchematicGrid& grid) {
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      if (!IsEmptyCell(grid.At(row, column))) return true;
    }
  }
  return false;
}

// The message row is the user's only view of the report in the window; the screen may be in a
// state the fault left behind, so showing it must not fail in turn.
void ShowOnMessageRow(Editor& editor, const std::string& mikText) {
  try {
    ShowPrompt(editor, mikText);
  } catch (const RuntimeError&) {
    // the report on standard error remains
  }
}

}  // namespace

std::string RescueFileName(const DocumentState& document) {
  return (document.currentName.empty() ? std::string("NONAME") : document.currentName) + ".SAV";
}

bool WriteRescueFile(const Editor& editor, const std::string& fileName, std::string& error) {
  TextFile file;
  const bool written = file.Open(fileName, 'O') &&
                       WriteDrawingSection(file, editor.grid, WholeGrid()) && file.Close();
  if (!written) error = file.Error();
  return written;
}

std::string RescueAndReport(Editor& editor, const RuntimeError& fault) {
  const std::string number = std::to_string(fault.Number());
  std::string report = "run-time error " + number + ": " + fault.what();
  std::string message = Mik("Грешка ") + number + Mik(" при изпълнение. ");
  const std::string name = RescueFileName(editor.document);
  std::string error;
  if (!GridHasCells(editor.grid)) {
    report += "; the schematic was empty, nothing to save";
    message += Mik("Схемата е празна.");
  } else if (WriteRescueFile(editor, name, error)) {
    report += "; the schematic was saved in " + MikToUtf8(name);
    message += Mik("Схемата е записана в ") + name;
  } else {
    report += "; the schematic could not be saved in " + MikToUtf8(name) + ": " + MikToUtf8(error);
    message += Mik("Схемата не е записана: ") + error;
  }
  ShowOnMessageRow(editor, message);
  return report;
}

}  // namespace pellan
