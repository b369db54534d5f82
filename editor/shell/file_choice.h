#pragma once
// Which existing files a typed name stands for: the one file of a plain name, or the user's
// choice from the pick list when the name is a pattern.
#include <string>
#include <string_view>
#include <vector>

#include "editor/state/editor.h"

namespace pellan {

// Names are matched ignoring the letter case, as on the system the files come from. For a
// plain name that matched, the file that is meant: the name itself when it exists as typed,
// else the first match, with the typed folder.
std::string MatchedFileName(const std::string& typedName, const std::vector<std::string>& matches);

// Saves the screen, shows the matching names in the pick list (at most 18 lines) at the text
// cell under the cursor cross, then restores the screen and the drawing-area viewport.
// Returns the chosen name with the pattern's folder, or an empty text when none was chosen.
std::string PickMatchingFile(Editor& editor, std::string_view title, const std::string& pattern,
                             const std::vector<std::string>& matches);

// Puts back the picture under the cursor cross, so that the cross is gone from the screen.
void RemoveCursorCross(Editor& editor);

}  // namespace pellan
