// The console's keyboard buffer: first in, first out across the ring's end,
// and a key that finds it full is dropped, not one already waiting.
#include "platform/terminal/key_queue.h"

#include <gtest/gtest.h>

namespace morlanta {
namespace {

TEST(KeyQueue, KeysComeOutInTheOrderTheyWentInAcrossTheRingsEnd) {
    KeyQueue q;
    KeyWord k = 0;
    EXPECT_FALSE(q.Pop(k));
    // Three times round the ring, two in and one out at a time.
    KeyWord next = 1, expected = 1;
    for (int round = 0; round < 3 * static_cast<int>(KeyQueue::kCapacity); ++round) {
        if (q.Size() + 2 <= KeyQueue::kCapacity) {
            ASSERT_TRUE(q.Push(next++));
            ASSERT_TRUE(q.Push(next++));
        }
        ASSERT_TRUE(q.Pop(k));
        ASSERT_EQ(k, expected++);
    }
    while (q.Pop(k)) ASSERT_EQ(k, expected++);
    EXPECT_EQ(expected, next);
    EXPECT_TRUE(q.Empty());
}

// The pasted keys dropped when a field closes; the keys typed keep their
// order, across the ring's end too.
TEST(KeyQueue, RemovingAScanCodeKeepsTheOthersInOrder) {
    KeyQueue q;
    KeyWord k = 0;
    for (size_t i = 0; i < KeyQueue::kCapacity - 3; ++i) {
        q.Push(0x1E61);
        q.Pop(k);
    }
    const KeyWord in[] = {PastedKey('a'), 0x50E0, PastedKey('b'), PastedKey('c'), 0x011B, 0x1E61, PastedKey('d')};
    for (KeyWord w : in) ASSERT_TRUE(q.Push(w));
    q.Remove(kPastedScan);
    const KeyWord out[] = {0x50E0, 0x011B, 0x1E61};
    ASSERT_EQ(q.Size(), 3u);
    for (KeyWord w : out) {
        ASSERT_TRUE(q.Pop(k));
        EXPECT_EQ(k, w);
    }
    EXPECT_TRUE(q.Empty());
}

TEST(KeyQueue, AKeyThatFindsTheBufferFullIsDropped) {
    KeyQueue q;
    for (size_t i = 0; i < KeyQueue::kCapacity; ++i) ASSERT_TRUE(q.Push(static_cast<KeyWord>(0x1E61 + i)));
    EXPECT_FALSE(q.Push(0x011B));
    EXPECT_EQ(q.Size(), KeyQueue::kCapacity);
    KeyWord k = 0;
    ASSERT_TRUE(q.Pop(k));
    EXPECT_EQ(k, 0x1E61);
    // Room again: the next key goes in behind the others.
    EXPECT_TRUE(q.Push(0x011B));
    KeyWord last = 0;
    while (q.Pop(k)) last = k;
    EXPECT_EQ(last, 0x011B);
}

}  // namespace
}  // namespace morlanta
