#include "editor/shell/write_dialogue.h"

#include "editor/shell/check_and_save.h"
#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/shell/file_choice.h"
#include "editor/shell/file_names.h"
#include "editor/ui/file_list.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// The name to write to, confirmed by the user; false when nothing is to be written. A file
// chosen from the list, or found under another letter case, replaces the typed name.
bool ConfirmTarget(Editor& editor, SplitName& target) {
  const std::string fileName = target.base + target.extension;
  if (!HasWildcard(fileName)) {
    // Before the overwrite question: a FIFO, a device or a protected file is never replaced.
    if (const std::string refusal = ReplaceRefusal(fileName); !refusal.empty()) {
      ShowFileMessage(editor, Mik("Файлът не е записан: ") + refusal + " - " + fileName);
      return false;
    }
  }
  const FileList found = ListFiles(fileName);
  if (HasWildcard(fileName)) {
    // A pattern names no file that could be created: only a choice among several is taken.
    if (found.names.size() < 2) {
      ShowFileMessage(editor,
                      Mik("Името на файла за запис не може да съдържа * или ?: ") + fileName);
      return false;
    }
    const std::string chosen = PickMatchingFile(editor, "", fileName, found.names);
    if (chosen.empty()) return false;
    target = SplitFileName(chosen, "");
    const std::string& current = editor.document.currentName;
    if (current != target.base) {
      return AskYesNo(editor, Mik("Копиране на ") + (current.empty() ? "NONAME" : current) +
                                  Mik(" в ") + target.base + target.extension + " (Y/N) ");
    }
    return true;
  }
  if (found.names.empty()) return true;
  target = SplitFileName(MatchedFileName(fileName, found.names), "");
  return AskYesNo(editor, Mik("Файлът ") + target.base + target.extension +
                              Mik(" съществува. Изтриване (Y/N) "));
}

}  // namespace

std::string WritePrompt() { return Mik("Файл за запис (*") + kDefaultExtension + "): "; }

GridArea ExportArea(const Editor& editor) {
  const BlockMarks& block = editor.block;
  if (block.blockDefined != 1) return WholeGrid();
  return GridArea{block.blockFirstColumn, block.blockFirstRow, block.blockLastColumn,
                  block.blockLastRow};
}

bool ExportDrawing(Editor& editor, const std::string& fileName, const GridArea& area) {
  std::string error;
  const bool written = ReplaceFile(
      fileName,
      [&](TextFile& file) {
        return file.WriteLine("") && WriteDrawingSection(file, editor.grid, area);
      },
      error);
  if (written) return true;
  ShowFileMessage(editor, Mik("Файлът не е записан: ") + error + " - " + fileName);
  return false;
}

void WriteDialogue(Editor& editor, int fileMode) {
  DocumentState& document = editor.document;
  if (document.isEmpty == 1 && document.isModified == 0) return;  // nothing was ever drawn
  std::string targetName = document.currentName.empty() ? "NONAME" : document.currentName;
  if (!EnterFileName(editor, WritePrompt(), targetName + document.currentExtension, targetName)) {
    return;
  }
  SplitName target = SplitFileName(targetName, kDefaultExtension);
  document.currentExtension = target.extension;
  if (IsEmptyBaseName(target.base)) return;
  const bool confirmed = ConfirmTarget(editor, target);
  document.currentExtension = target.extension;  // also after a no: the last one used
  if (!confirmed) return;

  RemoveCursorCross(editor);
  const std::string fileName = target.base + target.extension;
  if (fileMode == kFileModeExport) {
    ExportDrawing(editor, fileName, ExportArea(editor));
  } else {
    CheckAndSave(fileName, editor);
  }
}

}  // namespace pellan
