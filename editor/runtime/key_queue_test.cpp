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

TEST(KeyQueue, ARepeatIsKeptOnlyWhenNothingWaits) {
  KeyQueue queue;
  EXPECT_TRUE(queue.PushRepeat("r1"));
  EXPECT_FALSE(queue.PushRepeat("r2"));  // the editor has not caught up: a held key stops
  EXPECT_TRUE(queue.Push("typed"));      // typed keys are never dropped for waiting ones
  EXPECT_EQ(queue.Pop(), "r1");
  EXPECT_EQ(queue.Pop(), "typed");
  EXPECT_TRUE(queue.PushRepeat("r3"));
  EXPECT_EQ(queue.Pop(), "r3");
}

}  // namespace
}  // namespace pellan
