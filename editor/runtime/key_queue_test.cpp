#include "editor/runtime/key_queue.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace pellan
