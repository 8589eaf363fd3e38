// The one wait of every loop: how long it lets the console sleep, from a
// table of due times, and when it says a timer is reached.
#include "ui/wait.h"

#include <gtest/gtest.h>

namespace morlanta {
namespace {

DueTimes Due(bool buttonHeld, std::initializer_list<uint32_t> timers) {
    DueTimes d;
    d.buttonHeld = buttonHeld;
    for (uint32_t t : timers) EXPECT_TRUE(d.Add(t));
    return d;
}

TEST(WaitIdle, SleepsUntilTheEarliestDueTimeOrUntilInput) {
    struct Case {
        const char* what;
        DueTimes due;
        uint32_t now;
        uint32_t wait;
        bool reached;
    };
    const Case cases[] = {
        {"nothing due: until input", Due(false, {}), 100, kNoDueTime, false},
        {"a button held: one tick", Due(true, {}), 100, 1, false},
        {"a timer 18 ticks on", Due(false, {118}), 100, 18, false},
        {"the earliest of three timers", Due(false, {140, 105, 120}), 100, 5, false},
        {"a button held before a later timer", Due(true, {110}), 100, 1, false},
        {"a timer reached now: no sleep", Due(true, {100}), 100, 0, true},
        {"a timer passed while a command ran", Due(false, {90, 200}), 100, 0, true},
        {"a timer beyond the clock's wrap", Due(false, {5}), 0xFFFFFFFEu, 7, false},
        {"a timer before the wrap, reached after it", Due(false, {0xFFFFFFF0u}), 3, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaxWaitTicks(c.due, c.now), c.wait) << c.what;
        EXPECT_EQ(TimerReached(c.due, c.now), c.reached) << c.what;
    }
}

TEST(WaitIdle, TakesAsManyTimersAsItHoldsAndNoMore) {
    DueTimes d;
    for (int i = 0; i < DueTimes::kMaxTimers; ++i) EXPECT_TRUE(d.Add(static_cast<uint32_t>(50 + i)));
    EXPECT_FALSE(d.Add(10));  // not taken: the earliest stays the first one
    EXPECT_EQ(d.timerCount, DueTimes::kMaxTimers);
    EXPECT_EQ(MaxWaitTicks(d, 40), 10u);
}

}  // namespace
}  // namespace morlanta
