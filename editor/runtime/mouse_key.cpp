/*
 * Turns mouse events into key texts and back. A plain press at (0, 1) becomes code 0 followed by
 * "MP00,1"; AsMouseEvent takes such a text apart strictly and gives nothing when a part does not
 * fit.
 */
#include "editor/runtime/mouse_key.h"

#include <charconv>

namespace pellan {

namespace {
// Must list the value of each MouseEvent::Kind, or AsMouseEvent rejects that kind.
constexpr char kKinds[] = {'P', 'D', 'R', 'U', 'W'};
}  // namespace

std::string MouseKey(const MouseEvent& event) {
  const char modifiers = static_cast<char>('0' + (event.ctrl ? 1 : 0) + (event.shift ? 2 : 0));
  // The explicit length keeps the leading zero byte, which would otherwise end the literal.
  return std::string("\0M", 2) + static_cast<char>(event.kind) + modifiers +
         std::to_string(event.x) + "," + std::to_string(event.y);
}

std::optional<MouseEvent> AsMouseEvent(const std::string& key) {
  if (!IsMouseKey(key) || key.size() < 7) return std::nullopt;
  MouseEvent event;
  bool known = false;
  for (const char kind : kKinds) known = known || key[2] == kind;
  if (!known || key[3] < '0' || key[3] > '3') return std::nullopt;
  event.kind = static_cast<MouseEvent::Kind>(key[2]);
  event.ctrl = ((key[3] - '0') & 1) != 0;
  event.shift = ((key[3] - '0') & 2) != 0;
  const char* end = key.data() + key.size();
  const auto [comma, xFault] = std::from_chars(key.data() + 4, end, event.x);
  if (xFault != std::errc() || comma == end || *comma != ',') return std::nullopt;
  const auto [last, yFault] = std::from_chars(comma + 1, end, event.y);
  // Digits must run to the very end; trailing characters make the text invalid.
  if (yFault != std::errc() || last != end) return std::nullopt;
  return event;
}

}  // namespace pellan
