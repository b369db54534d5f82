#include "editor/shell/file_names.h"

#include <algorithm>

#include "editor/ui/prompts.h"

namespace pellan {
namespace {

constexpr int kFirstMessageColumn = 2;
constexpr int kLastMessageColumn = 79;
constexpr char kBackspace = 8, kEnter = 13, kEsc = 27;

// The edit buffer and its echo on the message row. Everything stays within the row (the
// blinking text cursor included), so a long path never wraps into row 25 or scrolls the
// screen: a name too long for the row shows its end.
class NameEntry {
 public:
  NameEntry(Editor& editor, const std::string& prompt, const std::string& proposal)
      : editor_(editor), screen_(editor.screen), prompt_(prompt), buffer_(proposal) {
    if (kFirstMessageColumn + prompt.size() + proposal.size() <= kLastMessageColumn) {
      ShowPrompt(editor_, prompt + proposal);  // centred together with the proposal
      fieldColumn_ = screen_.CurrentColumn() - static_cast<int>(proposal.size());
    } else {
      ShowWhole();
    }
  }

  const std::string& Text() const { return buffer_; }
  void Clear() { buffer_.clear(); }

  void Append(char c) {
    buffer_ += c;
    if (buffer_.size() > 1 && Fits()) {
      screen_.PrintText(std::string(1, c));
    } else {
      ShowWhole();  // the first character typed: the prompt alone, without the proposal
    }
  }

  void Erase() {
    const bool wasWhole = Fits();
    buffer_.pop_back();
    if (!wasWhole) {
      ShowWhole();
      return;
    }
    const int column = screen_.CurrentColumn() - 1;
    screen_.Locate(kMessageRow, column);
    screen_.PrintText(" ");
    screen_.Locate(kMessageRow, column);
  }

 private:
  // The text cursor behind the name stays at column 79 at most.
  bool Fits() const {
    return fieldColumn_ + static_cast<int>(buffer_.size()) <= kLastMessageColumn;
  }
  void ShowWhole() {
    ShowPrompt(editor_, prompt_);
    fieldColumn_ = screen_.CurrentColumn();
    const auto room = static_cast<std::size_t>(std::max(kLastMessageColumn - fieldColumn_, 0));
    screen_.PrintText(buffer_.substr(buffer_.size() - std::min(buffer_.size(), room)));
  }

  Editor& editor_;
  Screen& screen_;
  const std::string& prompt_;
  std::string buffer_;
  int fieldColumn_ = 0;  // where the name starts on the row
};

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
  NameEntry entry(editor, prompt, proposal);
  bool typed = false;
  for (;;) {
    const std::string key = GetKey(editor);
    if (key.size() == 1) {
      const char c = key[0];
      if (c == kEsc) return false;
      if (c == kBackspace) {
        if (!entry.Text().empty()) {
          typed = true;
          entry.Erase();
        }
      } else if (!IsForbiddenInFileName(static_cast<unsigned char>(c))) {
        if (!typed) {
          entry.Clear();
          typed = true;
        }
        entry.Append(c);
      }
    }
    if (!entry.Text().empty()) name = entry.Text();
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
