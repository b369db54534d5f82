#pragma once
// Mouse events travel with the keys, in the order they came, each as a key text of its own:
// code 0, "M", the kind, the modifiers and the point on the 640 x 200 screen. Longer than any
// key, such a text is neither an ordinary nor an extended key, so a reader that does not ask for
// the mouse never mistakes one for a key (the runtime drops them before it).
#include <optional>
#include <string>

namespace pellan {

struct MouseEvent {
  enum class Kind : char {
    kPress = 'P',    // the left button went down
    kDrag = 'D',     // the pointer moved with the left button down
    kRelease = 'R',  // the left button came up
    kWheelUp = 'U',
    kWheelDown = 'W',
  };
  Kind kind = Kind::kPress;
  int x = 0, y = 0;  // screen pixels
  bool ctrl = false, shift = false;

  bool operator==(const MouseEvent&) const = default;
};

std::string MouseKey(const MouseEvent& event);
// The event of a key text made by MouseKey; nothing for any other text.
std::optional<MouseEvent> AsMouseEvent(const std::string& key);
inline bool IsMouseKey(const std::string& key) {
  return key.size() > 2 && key[0] == '\0' && key[1] == 'M';
}

}  // namespace pellan
