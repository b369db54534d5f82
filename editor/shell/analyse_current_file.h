#pragma once
// Alt-A: the analyser on the schematic being edited, in one step. With unsaved changes the
// editor first asks whether to save (Y saves under the current name, N analyses the file as
// it is on disk, Esc stays in the editor); then korvel starts with the file's name as its
// first answer (korvel --analyse NAME) and goes on with its dialogue. A schematic without a
// name goes to the analyser's dialogue as with Alt-H.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

// "Схемата не е записана във файл. Запис (Y/N/Esc) " (MIK): Esc stays in the editor.
std::string SaveBeforeAnalysisQuestion();

// The file the current schematic lives in: its name and extension, written as the file on
// disk is when it exists under another letter case; empty for a schematic without a name.
std::string CurrentFileName(const Editor& editor);

// `analyser --analyse 'NAME'`, the name (MIK) as the file system spells it (UTF-8).
std::string AnalyseCommandLine(const std::string& analyser, const std::string& fileName);

// With unsaved changes, the question above: Y saves the schematic under `fileName`, N leaves
// the file on disk as it is. False when the user stays in the editor (Esc) or the save failed.
bool OfferToSaveFirst(Editor& editor, const std::string& fileName);

void AnalyseCurrentFile(Editor& editor);

}  // namespace pellan
