/*
 * Runs the analyser on the file being edited. The file name is worked out first and then serves
 * both the optional save and the command line, so the analyser reads the file that was just
 * written. Declining the save still runs it; Esc or a failed save stops the whole action.
 */
#include "editor/shell/analyse_current_file.h"

#include "editor/shell/analyser_launch.h"
#include "editor/shell/check_and_save.h"
#include "editor/runtime/mik.h"
#include "editor/shell/command_key.h"
#include "editor/shell/file_choice.h"
#include "editor/ui/file_list.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {
constexpr const char* kEsc = "\x1b";
}  // namespace

std::string SaveBeforeAnalysisQuestion() {
  return Mik("Схемата не е записана във файл. Запис (Y/N/Esc) ");
}

std::string CurrentFileName(const Editor& editor) {
  const DocumentState& document = editor.document;
  if (document.currentName.empty()) return {};
  const std::string typed = document.currentName + (document.currentExtension.empty()
                                                        ? kDefaultExtension
                                                        : document.currentExtension);
  const FileList found = ListFiles(typed);
  // Prefers the name as found in the listing; a file not found there keeps the typed name.
  return found.names.empty() ? typed : MatchedFileName(typed, found.names);
}

std::string AnalyseCommandLine(const std::string& analyser, const std::string& fileName) {
  // The analyser part goes in unquoted, so it must already be a usable command.
  return analyser + " --analyse " + ShellQuote(MikToUtf8(fileName));
}

bool OfferToSaveFirst(Editor& editor, const std::string& fileName) {
  if (editor.document.isModified == 0) return true;
  ShowPrompt(editor, SaveBeforeAnalysisQuestion());
  const std::string key = GetKey(editor);
  if (key == kEsc) {
    BlankMessageRow(editor);
    return false;
  }
  // Any other key counts as no: the analysis goes on without the unsaved changes.
  if (key != "Y" && key != "y") return true;
  RemoveCursorCross(editor);
  // A failed save has told the user why; the analyser would read the old file.
  return CheckAndSave(fileName, editor);
}

void AnalyseCurrentFile(Editor& editor) {
  const std::string fileName = CurrentFileName(editor);
  // Without a name there is no file to pass, so the analyser starts without one and no save is
  // offered.
  if (fileName.empty()) {
    RunAnalyser(editor);
    return;
  }
  if (!OfferToSaveFirst(editor, fileName)) return;
  RunAnalyserCommand(editor, AnalyseCommandLine(AnalyserCommandLine(ProgramFolder()), fileName));
}

}  // namespace pellan
