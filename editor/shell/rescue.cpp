/*
 * Puts the schematic in memory into a .SAV file, either at once, after a run-time error or an end
 * from outside, or ahead of time as an image held ready for a crash. All three paths take the name
 * from RescueFileName and the text from WriteDrawingSection over the whole grid, so they agree on
 * the contents. The run-time error path asks only whether the grid holds a cell; the other two
 * also need isModified to be 1.
 */
#include "editor/shell/rescue.h"

#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_file.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// Row 0 and column 0, which the grid also has, are not looked at, so something held only there
// counts as an empty schematic.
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

// A modified grid with no cells left counts as having nothing to rescue, so clearing a whole
// drawing leads to no file.
bool HasUnsavedCells(const Editor& editor) {
  return editor.document.isModified == 1 && GridHasCells(editor.grid);
}

constexpr const char* kNothingUnsaved = "there were no unsaved changes";

}  // namespace

std::string RescueFileName(const DocumentState& document) {
  return (document.currentName.empty() ? std::string("NONAME") : document.currentName) + ".SAV";
}

bool WriteRescueFile(const Editor& editor, const std::string& fileName, std::string& error) {
  // PrepareRescueImage makes the same WriteDrawingSection call on a file in memory; change both
  // together, or a crash leaves other bytes than this does.
  return ReplaceFile(
      fileName, [&](TextFile& file) { return WriteDrawingSection(file, editor.grid, WholeGrid()); },
      error);
}

std::string RescueAndReport(Editor& editor, const RuntimeError& fault) {
  const std::string number = std::to_string(fault.Number());
  std::string report = "run-time error " + number + ": " + fault.what();
  std::string message = Mik("Грешка ") + number + Mik(" при изпълнение. ");
  const std::string name = RescueFileName(editor.document);
  std::string error;
  // isModified is not asked here, so a schematic that was already saved is still written after a
  // run-time error.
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
  // The screen comes after the attempt to write, so trouble with the display cannot cost the user
  // the file.
  ShowOnMessageRow(editor, message);
  return report;
}

std::string RescueAfterOutsideEnd(Editor& editor, OutsideEnd how) {
  std::string report = DescribeOutsideEnd(how);
  if (!HasUnsavedCells(editor)) return report + "; " + kNothingUnsaved;
  const std::string name = RescueFileName(editor.document);
  std::string error;
  if (WriteRescueFile(editor, name, error)) {
    return report + "; the unsaved schematic was saved in " + MikToUtf8(name);
  }
  return report + "; the unsaved schematic could not be saved in " + MikToUtf8(name) + ": " +
         MikToUtf8(error);
}

RescueImage PrepareRescueImage(const Editor& editor) {
  RescueImage image;
  if (!HasUnsavedCells(editor)) {
    image.savedReport = kNothingUnsaved;
    return image;
  }
  const std::string name = RescueFileName(editor.document);
  TextFile memory;
  // The contents are taken only once opening, writing and closing have all succeeded; a partly
  // written drawing never becomes an image.
  if (!memory.OpenInMemory() || !WriteDrawingSection(memory, editor.grid, WholeGrid()) ||
      !memory.Close()) {
    image.savedReport = "the rescue file could not be prepared";
    return image;
  }
  image.diskName = DiskName(name);
  image.contents = memory.Contents();
  image.savedReport = "the unsaved schematic was saved in " + MikToUtf8(name);
  image.failedReport = "the unsaved schematic could not be saved in " + MikToUtf8(name);
  return image;
}

void RescueImageKeeper::Update(const Editor& editor) {
  const DocumentState& document = editor.document;
  if (published_ && document.isModified == document_.isModified &&
      document.currentName == document_.currentName && editor.grid == grid_) {
    return;
  }
  // The copies below are taken after publishing, so if this throws, the next call still sees a
  // difference and tries again.
  PublishRescueImage(PrepareRescueImage(editor));
  grid_ = editor.grid;
  document_ = document;
  published_ = true;
}

}  // namespace pellan
