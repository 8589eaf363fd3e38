// The keyboard buffer of the terminal console: key words decoded from the
// terminal or pushed by the program, read first in, first out. A fixed ring:
// nothing is allocated, and a key that finds the buffer full is dropped, as
// the BIOS drops a key typed into a full buffer.
#pragma once

#include <cstddef>

#include "platform/console.h"

namespace morlanta {

class KeyQueue {
public:
    static constexpr size_t kCapacity = 128;

    // False when the buffer is full and the key was dropped.
    bool Push(KeyWord key);
    // The oldest key; false when none waits.
    bool Pop(KeyWord& key);
    // Drops every key of the scan code, the others keeping their order.
    void Remove(uint8_t scan);
    bool Empty() const { return count_ == 0; }
    size_t Size() const { return count_; }

private:
    KeyWord keys_[kCapacity] = {};
    size_t head_ = 0, count_ = 0;
};

}  // namespace morlanta
