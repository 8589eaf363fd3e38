// How long the console may sleep when it waits for input. Nothing timed is
// due on an idle viewer unless a held modifier must be asked for (the Linux
// console, the X display), a mouse button is held, an escape sequence waits
// to be told from a lone Esc, or a wheel step waits its turn: otherwise the
// wait blocks in the kernel until input or a signal comes.
#pragma once

namespace morlanta {

struct IdleDue {
    bool liveModifiers = false;  // the held modifiers are asked for, not told
    bool buttonHeld = false;     // a mouse button is down
    int decoderMs = -1;          // until a pending sequence times out; -1 none
    int wheelStepMs = -1;        // until the next wheel step; -1 none
};

// The earlier of two timeouts, -1 standing for none.
constexpr int EarlierTimeout(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

// The poll timeout of an idle wait in milliseconds; -1: wait for input.
constexpr int IdleTimeoutMs(const IdleDue& due, int tickMs) {
    const int ticking = due.liveModifiers || due.buttonHeld ? tickMs : -1;
    return EarlierTimeout(EarlierTimeout(ticking, due.decoderMs), due.wheelStepMs);
}

}  // namespace morlanta
