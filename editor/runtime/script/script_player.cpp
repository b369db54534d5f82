/*
 * Walks the steps with one index: KeyReady works off shots and waits until it stands at a key, and
 * TakeKey then moves past that key. A shot that fails is reported and passed like a written one.
 */
#include "editor/runtime/script/script_player.h"

#include <cstdio>

#include "editor/runtime/backend.h"
#include "editor/runtime/script/png_writer.h"

namespace pellan {

bool ScriptPlayer::KeyReady(double now, const Screen& screen) {
  while (const ScriptStep* step = Next()) {
    switch (step->kind) {
      case ScriptStep::Kind::kKey:
        return true;
      case ScriptStep::Kind::kShot: {
        std::string error;
        if (WriteScreenPng(screen, step->file, error)) {
          ++shotsWritten_;
        } else {
          std::fprintf(stderr, "pellan: %s\n", error.c_str());  // the session goes on
        }
        ++next_;
        break;
      }
      case ScriptStep::Kind::kWait:
        // Set once per wait, or each poll would push the end on: 2 seconds first asked for at 10
        // end at 12, whatever polls come between.
        if (!waitEnd_) waitEnd_ = now + step->seconds;
        if (now < *waitEnd_) return false;
        waitEnd_.reset();
        ++next_;
        break;
    }
  }
  throw SessionEnd{};
}

std::string ScriptPlayer::TakeKey() {
  const ScriptStep* step = Next();
  if (step == nullptr || step->kind != ScriptStep::Kind::kKey) return {};
  ++next_;
  return step->key;
}

const ScriptStep* ScriptPlayer::Next() const {
  return next_ < script_.steps.size() ? &script_.steps[next_] : nullptr;
}

}  // namespace pellan
