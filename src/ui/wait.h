// The one wait of every loop: the text and hex views' event readers, every
// modal window, the notice of a window too small and the user screen. It
// sleeps in the console until input comes, the window is resized, one of the
// loop's watched descriptors is readable (an inotify descriptor, a pipe) or
// the earliest due time is reached: a held mouse button (its action repeats
// on every tick) or a timer the loop set on the console's clock. With nothing
// due it sleeps until input or a watched descriptor: an idle viewer never
// wakes by itself.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

struct Viewer;

// Whether a wait follows a resize of the terminal at once (the view and the
// open windows drawn again at the new size) or leaves it for after the wait
// (the user screen is shown, not the viewer's; the notice of a window too
// small takes it itself).
enum class ResizeWait { Follow, Later };

// The times a wait wakes at besides input, and the descriptors it wakes
// for. Fixed in size: a loop adds its timers and descriptors without
// allocating.
struct DueTimes {
    static constexpr int kMaxTimers = 4;
    uint32_t timers[kMaxTimers] = {};  // due ticks of the console's clock
    int timerCount = 0;
    bool buttonHeld = false;  // a mouse button is down: wake at the next tick
    WatchedFds watched;       // wake when one of them is readable (WatchedFds::Add)

    // A timer due at the tick `due`; false (nothing added) when all are taken.
    bool Add(uint32_t due);
};

// True when the clock, at `now`, has reached the tick `due` (it wraps).
constexpr bool TickReached(uint32_t due, uint32_t now) { return static_cast<int32_t>(now - due) >= 0; }
// The longest wait from `now` in ticks: 0 when a timer is reached, 1 while a
// button is held, up to the earliest timer; kWaitUntilInput when nothing is due.
uint32_t MaxWaitTicks(const DueTimes& due, uint32_t now);
// True when one of the timers is reached at `now`.
bool TimerReached(const DueTimes& due, uint32_t now);

struct WaitResult {
    bool redrawn = false;   // a resize was followed: the screen was drawn again
    bool timerDue = false;  // one of the timers is reached
    FdReadiness ready;      // which of due.watched were readable (ReadyFd)
};

// Sleeps until input, a resize, a watched descriptor or the earliest due time. With
// ResizeWait::Follow a resize that came is followed at once; a loop that
// keeps cells of its window in locals takes them anew when `redrawn`.
WaitResult WaitIdle(Viewer& v, const DueTimes& due = DueTimes{}, ResizeWait resize = ResizeWait::Follow);

}  // namespace morlanta
