/*
 * Waiting keys fill count_ slots from head_, wrapping at kCapacity: Push writes just past them,
 * Pop advances head_, Remove compacts them in place.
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

void KeyQueue::Remove(uint8_t scan) {
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i) {
        const KeyWord k = keys_[(head_ + i) % kCapacity];
        // kept never exceeds i, so this overwrites only slots already read; dropping the second of
        // three keys moves the third to offset 1.
        if (ScanCode(k) != scan) keys_[(head_ + kept++) % kCapacity] = k;
    }
    count_ = kept;
}

}  // namespace morlanta
