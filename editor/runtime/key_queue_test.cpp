#include "editor/runtime/key_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/runtime/mouse_key.h"

namespace pellan {
namespace {

std::string NthKey(std::size_t i) { return std::to_string(i); }

TEST(KeyQueue, KeepsEveryKeyUpToItsBoundInOrder) {
  KeyQueue queue;
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_TRUE(queue.Push(NthKey(i)));
  EXPECT_FALSE(queue.Push("over"));
  EXPECT_EQ(queue.Size(), KeyQueue::kCapacity);
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_EQ(queue.Pop(), NthKey(i));
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Pop(), "");
}

TEST(KeyQueue, ARepeatIsDroppedWhileTheSameKeyWaits) {
  KeyQueue queue;
  EXPECT_TRUE(queue.PushRepeat("r"));
  EXPECT_FALSE(queue.PushRepeat("r"));  // the editor has not caught up: a held key stops
  EXPECT_TRUE(queue.PushRepeat("s"));   // another key's repeat
  EXPECT_TRUE(queue.Push("r"));         // typed keys are never dropped
  EXPECT_EQ(queue.Pop(), "r");
  EXPECT_EQ(queue.Pop(), "s");
  EXPECT_FALSE(queue.PushRepeat("r"));  // the typed one still waits
  EXPECT_EQ(queue.Pop(), "r");
  EXPECT_TRUE(queue.PushRepeat("r"));
  EXPECT_EQ(queue.Pop(), "r");
}

// A drag step replaces the one before only while that is the newest key: presses, releases
// and keys between them all stay.
TEST(KeyQueue, ADragStepReplacesTheNewestDragStepOnly) {
  const auto drag = [](int x) { return MouseKey({MouseEvent::Kind::kDrag, x, 1}); };
  const std::string press = MouseKey({MouseEvent::Kind::kPress, 0, 1});
  KeyQueue queue;
  EXPECT_TRUE(queue.PushDrag(drag(1)));  // nothing waits
  EXPECT_TRUE(queue.PushDrag(drag(2)));
  EXPECT_TRUE(queue.Push("a"));
  EXPECT_TRUE(queue.PushDrag(drag(3)));
  EXPECT_TRUE(queue.PushDrag(drag(4)));
  EXPECT_TRUE(queue.Push(press));
  EXPECT_TRUE(queue.PushDrag(drag(5)));
  for (const std::string& key : {drag(2), std::string("a"), drag(4), press, drag(5)}) {
    EXPECT_EQ(queue.Pop(), key);
  }
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace pellan
