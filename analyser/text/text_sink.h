#pragma once
// Where the analysis writes: the ncurses work window or a plain stream. Texts are single
// bytes (ASCII plus 0xC4 for the horizontal box-drawing character).
#include <string_view>

namespace korvel {

enum class ExpansionMode { kNumerator, kDenominator };

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  // 1-based column where the next character goes.
  virtual int Column() const = 0;
  // Background colour of what follows (0 black, 4 red); a plain stream ignores it.
  virtual void SetBackground(int /*colour*/) {}
  // Status counter update: once per permutation product that is not zero.
  virtual void CountProduct(ExpansionMode /*mode*/) {}
  // True once the user has asked to abandon the analysis (Esc in the dialogue); the
  // expansion asks while it counts.
  virtual bool StopRequested() { return false; }
  // The expansion starts its count afresh (a faster method takes over from the walk).
  virtual void RestartCount(ExpansionMode /*mode*/) {}
};

}  // namespace korvel
