// How long the console may sleep when it waits for input. The caller gives
// the longest wait (in ticks of the clock; a held button or a timer of its
// own); besides that the console wakes by itself only while a held modifier
// must be asked for (the Linux console, the X display), an escape sequence
// waits to be told from a lone Esc, or a wheel step waits its turn: otherwise
// the wait blocks in the kernel until input or a signal comes.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

struct IdleDue {
    bool liveModifiers = false;  // the held modifiers are asked for, not told
    int decoderMs = -1;          // until a pending sequence times out; -1 none
    int wheelStepMs = -1;        // until the next wheel step; -1 none
};

// The earlier of two timeouts, -1 standing for none.
constexpr int EarlierTimeout(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

// A wait of maxTicks ticks of 1/18.2 s in milliseconds, rounded up so that
// the clock has moved on by as many ticks when it ends; -1 for no limit.
constexpr int TicksToTimeoutMs(uint32_t maxTicks) {
    if (maxTicks == kWaitUntilInput) return -1;
    const int64_t ms = (static_cast<int64_t>(maxTicks) * 10000 + 181) / 182;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

// The poll timeout of an idle wait in milliseconds; -1: wait for input.
constexpr int IdleTimeoutMs(const IdleDue& due, int tickMs) {
    const int ticking = due.liveModifiers ? tickMs : -1;
    return EarlierTimeout(EarlierTimeout(ticking, due.decoderMs), due.wheelStepMs);
}

}  // namespace morlanta
