#include "editor/shell/file_names.h"

#include <algorithm>

#include "editor/ui/prompts.h"

namespace pellan {
namespace {

constexpr int kMessageRow = 24;
constexpr int kFirstMessageColumn = 2;
constexpr int kLastMessageColumn = 79;
constexpr char kBackspace = 8, kEnter = 13, kEsc = 27;

std::size_t LastPartStart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool IsForbiddenInFileName(unsigned char c) {
  if (c < 32) return true;
  switch (c) {
    case '"': case '+': case ',': case ';': case '<': case '=': case '>': case '[': case ']':
    case '|':
      return true;
    default:
      return false;
  }
}

bool EnterFileName(Editor& editor, const std::string& prompt, const std::string& proposal,
                   std::string& name) {
  Screen& screen = editor.screen;
  constexpr int kRowWidth = kLastMessageColumn - kFirstMessageColumn + 1;
  std::string buffer = proposal;
  int fieldColumn = 0;  // where the name starts on the row
  const auto fits = [&] {
    return fieldColumn + static_cast<int>(buffer.size()) <= kLastMessageColumn + 1;
  };
  // The prompt alone, then as much of the name's end as the row holds: a long path never
  // wraps into the row below.
  const auto showWholeEntry = [&] {
    ShowPrompt(editor, prompt);
    fieldColumn = screen.CurrentColumn();
    const auto room = static_cast<std::size_t>(std::max(kLastMessageColumn + 1 - fieldColumn, 0));
    screen.PrintText(buffer.substr(buffer.size() - std::min(buffer.size(), room)));
  };
  if (static_cast<int>(prompt.size() + proposal.size()) <= kRowWidth) {
    ShowPrompt(editor, prompt + proposal);  // centred with the proposal
    fieldColumn = screen.CurrentColumn() - static_cast<int>(proposal.size());
  } else {
    showWholeEntry();
  }
  bool typed = false;
  for (;;) {
    const std::string key = GetKey(editor);
    if (key.size() == 1) {
      const char c = key[0];
      if (c == kEsc) return false;
      if (c == kBackspace) {
        if (!buffer.empty()) {
          typed = true;
          const bool wasShownWhole = fits();
          buffer.pop_back();
          if (wasShownWhole) {
            const int column = screen.CurrentColumn() - 1;
            screen.Locate(kMessageRow, column);
            screen.PrintText(" ");
            screen.Locate(kMessageRow, column);
          } else {
            showWholeEntry();
          }
        }
      } else if (!IsForbiddenInFileName(static_cast<unsigned char>(c))) {
        if (!typed) {
          buffer.clear();
          typed = true;
        }
        buffer += c;
        if (buffer.size() > 1 && fits()) {
          screen.PrintText(key);
        } else {
          showWholeEntry();  // the first character replaces the proposal with the prompt alone
        }
      }
    }
    if (!buffer.empty()) name = buffer;
    if (key.size() == 1 && key[0] == kEnter) return true;
  }
}

SplitName SplitFileName(const std::string& name, const std::string& extensionIfNone) {
  const std::size_t dot = name.find('.', LastPartStart(name));
  if (dot == std::string::npos) return SplitName{name, extensionIfNone};
  return SplitName{name.substr(0, dot), name.substr(dot)};
}

bool IsEmptyBaseName(const std::string& base) { return LastPartStart(base) == base.size(); }

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

std::string FolderPart(const std::string& name) { return name.substr(0, LastPartStart(name)); }

void ShowFileMessage(Editor& editor, const std::string& message) {
  ShowPrompt(editor, message);
  GetKey(editor);
}

}  // namespace pellan
