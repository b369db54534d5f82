#pragma once
// Keys typed ahead, kept in the order they came until the editor reads them. The editor's key
// readers blink at least 0.2 s per key, so a name typed at ordinary speed runs ahead of them;
// nothing typed may be lost. The bound only stops a flood (a stuck key) from growing without end.
#include <cstddef>
#include <deque>
#include <string>

namespace pellan {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 4096;

  // A key the user typed; false (and dropped) only when the queue is full.
  bool Push(std::string key);
  // A key the keyboard's auto-repeat made while a key is held: dropped while the same key
  // still waits, so that a held key stops as soon as it is let go instead of running on
  // through what piled up behind the editor's waits.
  bool PushRepeat(std::string key);
  // A step of a mouse drag: it takes the place of the previous step when that is still the
  // newest key waiting, so that a drag never piles up behind a busy editor.
  bool PushDrag(std::string key);

  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  // The oldest key; "" when none waits.
  std::string Pop();

 private:
  std::deque<std::string> keys_;
};

}  // namespace pellan
