#include "editor/shell/coefficient_entry.h"

#include "editor/coefficients/coefficient_text.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// The echo stops here, so that the blinking "_" after it stays inside the status box (and a
// long text never wraps into row 25); the text itself goes on growing.
constexpr int kLastEchoColumn = 78;

}  // namespace

std::string EnterCoefficient(Editor& editor, int quiet) {
  Screen& screen = editor.screen;
  if (quiet == 0) {
    ShowPrompt(editor, Mik("Коефициент ") + std::string(kCoefficientWidth, '_'));
    screen.Locate(kMessageRow, screen.CurrentColumn() - kCoefficientWidth);
  }
  const int startColumn = screen.CurrentColumn();
  const auto columnOf = [&](std::size_t index) { return startColumn + static_cast<int>(index); };
  std::string typed;
  while (true) {
    const std::string key = GetKey(editor);
    const auto first = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    if (key.size() == 1 && !IsForbiddenCoefficientChar(first)) {
      if (columnOf(typed.size()) <= kLastEchoColumn) {
        screen.Locate(kMessageRow, columnOf(typed.size()));
        screen.PrintText(key);
      }
      typed += key;
      continue;
    }
    if (first == 13) break;
    if (first == 27) return kEscapeResult;
    if (first == 8 && !typed.empty()) {
      typed.pop_back();
      if (columnOf(typed.size()) <= kLastEchoColumn) {
        screen.Locate(kMessageRow, columnOf(typed.size()));
        screen.PrintText(" ");
        screen.Locate(kMessageRow, columnOf(typed.size()));
      }
    }
  }
  return EvaluateCoefficientText(typed);
}

}  // namespace pellan
