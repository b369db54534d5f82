/*
 * Builds the title text from the document's state and passes it to the runtime.
 */
#include "editor/shell/window_title.h"

#include "editor/runtime/mik.h"

namespace pellan {

std::string WindowTitle(const DocumentState& document) {
  std::string name = "NONAME";
  if (!document.currentName.empty()) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    name = document.currentName.substr(document.currentName.rfind('/') + 1) +
           (document.currentExtension.empty() ? kDefaultExtension : document.currentExtension);
  }
  return "pellan \u2014 " + MikToUtf8(name) + (document.isModified == 1 ? " *" : "");
}

void ShowWindowTitle(Editor& editor) { editor.runtime.SetTitle(WindowTitle(editor.document)); }

}  // namespace pellan
