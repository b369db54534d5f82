/*
 * Holds waiting keys in a bounded queue, oldest in front; repeats and drag steps pass their own
 * test before they go through Push and its bound.
 */
#include "editor/runtime/key_queue.h"

#include <algorithm>
#include <utility>

#include "editor/runtime/mouse_key.h"

namespace pellan {

bool KeyQueue::Push(std::string key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

bool KeyQueue::PushRepeat(std::string key) {
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return false;
  return Push(std::move(key));
}

bool KeyQueue::PushDrag(std::string key) {
  const auto newest = keys_.empty() ? std::nullopt : AsMouseEvent(keys_.back());
  // Replacing leaves the size as it is, so a drag step can still get in when the queue is full.
  if (newest && newest->kind == MouseEvent::Kind::kDrag) {
    keys_.back() = std::move(key);
    return true;
  }
  return Push(std::move(key));
}

std::string KeyQueue::Pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace pellan
