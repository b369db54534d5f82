#pragma once
// The file name of the file commands: typed on the message row over a proposal, checked for
// characters a name may not hold, and split into base name and extension.
#include <string>
#include <string_view>

#include "editor/state/editor.h"

namespace pellan {

// Control codes, the quotation mark and + , ; < = > [ ] |. The "/" that DOS refused is allowed:
// here it separates folders, so names may carry relative and absolute paths.
bool IsForbiddenInFileName(unsigned char c);

// Shows prompt + proposal centred on row 24 and reads keys until Enter (true) or Esc (false).
// The first character typed replaces the whole proposal, and the row then shows the prompt
// alone; a Backspace before it edits the proposal. After every key a non-empty buffer is
// copied into `name`, so a buffer erased to nothing leaves the last non-empty text.
bool EnterFileName(Editor& editor, const std::string& prompt, const std::string& proposal,
                   std::string& name);

struct SplitName {
  std::string base;       // folder part included
  std::string extension;  // from the first "." of the last path part on
};
// Without a "." in the last path part the extension is `extensionIfNone`.
SplitName SplitFileName(const std::string& name, const std::string& extensionIfNone);

// An empty last path part: "", "dir/" (what ".PSC" or "dir/.PSC" leave as base name).
bool IsEmptyBaseName(const std::string& base);
bool HasWildcard(const std::string& name);
// Everything up to and including the last "/"; empty without a folder.
std::string FolderPart(const std::string& name);

// A message of the file commands on row 24, left there until the user presses a key (the
// status line would cover it at once).
void ShowFileMessage(Editor& editor, const std::string& message);

}  // namespace pellan
