/*
 * Sends mouse events through their key text and back, and checks that ordinary keys and damaged
 * texts are not taken for events.
 */
#include "editor/runtime/mouse_key.h"

#include <gtest/gtest.h>

#include "editor/runtime/keys.h"

namespace pellan {
namespace {

using Kind = MouseEvent::Kind;

TEST(MouseKeyTest, EveryEventComesBackWhole) {
  const MouseEvent events[] = {
      {Kind::kPress, 0, 0, false, false},      {Kind::kDrag, 639, 199, false, false},
      {Kind::kRelease, 320, 100, true, false}, {Kind::kWheelUp, 5, 7, false, true},
      {Kind::kWheelDown, 12, 34, true, true},
  };
  for (const MouseEvent& event : events) {
    const std::string key = MouseKey(event);
    EXPECT_TRUE(IsMouseKey(key));
    EXPECT_FALSE(IsExtendedKey(key));  // never taken for a key by a reader
    EXPECT_GT(key.size(), 2u);
    EXPECT_EQ(AsMouseEvent(key), event) << static_cast<char>(event.kind);
  }
}

TEST(MouseKeyTest, KeysAndBrokenTextsAreNoEvents) {
  // Texts with a NUL byte are given their length, because a std::string built from the bare
  // literal would stop at that first byte and come out empty, and the case would test nothing of
  // what follows it.
  const std::string texts[] = {
      "a", "\r", ExtendedKey(scan::kF1), std::string("\0M", 2), std::string("\0MP0", 4),
      std::string("\0MX012,3", 8), std::string("\0MP912,3", 8), std::string("\0MP012;3", 8),
      std::string("\0MP012,3x", 9), std::string("\0MP0,3", 6),
  };
  for (const std::string& text : texts) EXPECT_FALSE(AsMouseEvent(text)) << text.size();
}

}  // namespace
}  // namespace pellan
