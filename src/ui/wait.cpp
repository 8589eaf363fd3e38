#include "ui/wait.h"

#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

bool DueTimes::Add(uint32_t due) {
    if (timerCount >= kMaxTimers) return false;
    timers[timerCount++] = due;
    return true;
}

uint32_t MaxWaitTicks(const DueTimes& due, uint32_t now) {
    uint32_t wait = due.buttonHeld ? 1 : kWaitUntilInput;
    for (int i = 0; i < due.timerCount; ++i) {
        const uint32_t left = TickReached(due.timers[i], now) ? 0 : due.timers[i] - now;
        if (left < wait) wait = left;
    }
    return wait;
}

bool TimerReached(const DueTimes& due, uint32_t now) {
    for (int i = 0; i < due.timerCount; ++i)
        if (TickReached(due.timers[i], now)) return true;
    return false;
}

WaitResult WaitIdle(Viewer& v, const DueTimes& due, ResizeWait resize) {
    Console& c = v.console;
    // A held button repeats its action in every loop that reads the mouse:
    // the wait wakes on the next tick for it, whoever waits.
    DueTimes now = due;
    now.buttonHeld = now.buttonHeld || c.MouseButtonHeld();
    WaitResult r;
    r.ready = c.IdleWait(MaxWaitTicks(now, c.TickCount()), due.watched);
    r.timerDue = TimerReached(due, c.TickCount());
    if (resize == ResizeWait::Follow) r.redrawn = FollowResize(v);
    return r;
}

}  // namespace morlanta
