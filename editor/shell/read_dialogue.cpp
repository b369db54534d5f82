#include "editor/shell/read_dialogue.h"

#include "editor/drawing/view.h"
#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/schematic_file.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/shell/file_choice.h"
#include "editor/shell/file_names.h"
#include "editor/ui/file_list.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// The file a name stands for, as base name and extension; false when there is none to read
// (the user refused to create it, chose nothing, or the file could not be created).
bool FindFileToRead(Editor& editor, SplitName& name) {
  const std::string fileName = name.base + name.extension;
  const FileList found = ListFiles(fileName);
  if (found.names.empty()) {
    if (HasWildcard(fileName)) return false;  // a pattern without matches: nothing to say
    // The file list shows only ordinary files without a leading ".": a FIFO or a device by
    // that name is neither read nor offered for creation, a hidden file is read as named.
    const FileCheck check = CheckFile(fileName);
    if (check.state == FileState::kOrdinary) return true;
    if (check.state != FileState::kMissing) {
      ShowFileMessage(editor, Mik("Файлът не е прочетен: ") + fileName + " - " + check.reason);
      return false;
    }
    if (!AskYesNo(editor, Mik("Файлът ") + fileName + Mik(" не съществува. Създаване (Y/N) "))) {
      return false;
    }
    std::string error;
    if (!CreateEmptySchematicFile(fileName, error)) {
      ShowFileMessage(editor, Mik("Файлът не е създаден: ") + error);
      return false;
    }
    return true;
  }
  if (HasWildcard(fileName)) {
    const std::string chosen = PickMatchingFile(editor, Mik("Схема"), fileName, found.names);
    if (chosen.empty()) return false;
    name = SplitFileName(chosen, "");  // a chosen name without "." is read as it is
    return true;
  }
  name = SplitFileName(MatchedFileName(fileName, found.names), "");
  return true;
}

}  // namespace

std::string ReadPrompt(int fileMode) {
  const char* what = fileMode == kFileModeInsert ? "Файл за вмъкване (*" : "Файл за четене (*";
  return Mik(what) + kDefaultExtension + "): ";
}

void ReadDialogue(Editor& editor, int fileMode) {
  const bool insert = fileMode == kFileModeInsert;
  if (!insert && editor.document.isModified == 1 &&
      !AskYesNo(editor, Mik("Редактираната схема не е записана. Продължение (Y/N) "))) {
    return;
  }
  ReadingState& reading = editor.reading;
  if (reading.lastReadName.empty()) reading.lastReadName = "NONAME";
  reading.fileMode = fileMode;
  // The drawing's top-left used cell lands at the cursor.
  reading.insertColumnOffset = insert ? editor.state.cursorColumn - 1 : 0;
  reading.insertRowOffset = insert ? editor.state.cursorRow - 1 : 0;
  const std::string proposal = reading.lastReadName + editor.document.currentExtension;
  if (!EnterFileName(editor, ReadPrompt(fileMode), proposal, reading.lastReadName)) return;
  RemoveCursorCross(editor);
  ReadSchematic(editor);
}

void ReadSchematic(Editor& editor) {
  ReadingState& reading = editor.reading;
  DocumentState& document = editor.document;
  SplitName name = SplitFileName(reading.lastReadName, kDefaultExtension);
  reading.lastReadName = name.base;
  document.currentExtension = name.extension;
  if (IsEmptyBaseName(name.base)) return;
  if (!FindFileToRead(editor, name)) return;
  reading.lastReadName = name.base;
  document.currentExtension = name.extension;

  const bool insert = reading.fileMode == kFileModeInsert;
  ReadRequest request;
  request.fileName = name.base + name.extension;
  request.fileMode = insert ? kFileModeInsert : kFileModeRead;
  request.columnOffset = reading.insertColumnOffset;
  request.rowOffset = reading.insertRowOffset;
  request.askOverlap = [&editor] { return AskOverlap(editor); };
  const ReadOutcome outcome = ReadSchematicFile(request, editor.grid, editor.nodes);
  if (outcome.status != ReadStatus::kOk) {
    // The schematic in memory is untouched: the reader reads the whole file first.
    ShowFileMessage(editor, Mik("Файлът не е прочетен: ") +
                                (outcome.error.empty() ? request.fileName : outcome.error));
    return;
  }
  if (!insert) document.currentName = reading.lastReadName;
  editor.state.zoom = 2;
  SetView(editor);
  document.isEmpty = 0;
  document.isModified = insert ? 1 : 0;
}

}  // namespace pellan
