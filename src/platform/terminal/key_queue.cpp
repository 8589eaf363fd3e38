/*
 * Keeps waiting keys in a ring given by the oldest slot and a count, so full and empty stay
 * distinct.
 */
#include "platform/terminal/key_queue.h"

namespace morlanta {

bool KeyQueue::Push(KeyWord key) {
    if (count_ == kCapacity) return false;
    keys_[(head_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

bool KeyQueue::Pop(KeyWord& key) {
    if (count_ == 0) return false;
    key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

}  // namespace morlanta
