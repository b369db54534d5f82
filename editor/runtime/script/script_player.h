#pragma once
// Plays a key script to a program that polls for keys. A shot is written, and a wait starts,
// when the program asks for a key after it has read every key before them.
#include <optional>
#include <string>

#include "editor/runtime/script/key_script.h"
#include "editor/runtime/screen.h"

namespace pellan {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(KeyScript script) : script_(std::move(script)) {}

  // True when the next key may be read at `now` (seconds on the caller's clock); writes the
  // shots that are due first. Throws SessionEnd when the script is used up.
  bool KeyReady(double now, const Screen& screen);
  // The next key; only after KeyReady returned true.
  std::string TakeKey();

  // The step the player stands at, nothing at the end.
  const ScriptStep* Next() const;
  // The end of the wait the player stands at, once it has started.
  std::optional<double> WaitEnd() const { return waitEnd_; }
  // A started wait starts again at the next request (used when the clock changes).
  void RestartWait() { waitEnd_.reset(); }

  int ShotsWritten() const { return shotsWritten_; }

 private:
  KeyScript script_;
  std::size_t next_ = 0;
  std::optional<double> waitEnd_;
  int shotsWritten_ = 0;
};

}  // namespace pellan
