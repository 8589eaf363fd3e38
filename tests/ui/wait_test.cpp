// The one wait of every loop: how long it lets the console sleep, from a
// table of due times, and when it says a timer is reached.
#include "ui/wait.h"

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include "support/viewer_harness.h"
#include "viewer.h"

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
        {"nothing due: until input", Due(false, {}), 100, kWaitUntilInput, false},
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

namespace morlanta::test {
namespace {

// The wait on the virtual console, which keeps the terminal's contract: from
// each table row's due times and script, when it wakes and what it says.
TEST(WaitIdle, WakesAtTheDueTimeOnTheConsoleAndNotBefore) {
    struct Case {
        const char* what;
        bool pressed;  // a button went down and was read before the wait
        std::function<void(VirtualConsole&)> script;
        std::initializer_list<uint32_t> timersFromNow;
        uint32_t slept;
        bool timerDue;
    };
    const Case cases[] = {
        {"a timer in 5 ticks", false, [](VirtualConsole& c) { c.Wait(20); }, {5}, 5, true},
        {"the earlier of two timers", false, [](VirtualConsole& c) { c.Wait(20); }, {9, 4}, 4, true},
        {"a timer reached: no sleep", false, [](VirtualConsole& c) { c.Wait(20); }, {0}, 0, true},
        {"a key before the timer", false, [](VirtualConsole& c) { c.Wait(2).Key(keys::Down); }, {10}, 4, false},
        {"a button held: the next tick", true, [](VirtualConsole& c) { c.Wait(20); }, {}, 1, false},
        {"a button held before a timer", true, [](VirtualConsole& c) { c.Wait(20); }, {6}, 1, false},
    };
    for (const Case& c : cases) {
        ViewerHarness h("text\n");
        VirtualConsole& con = h.console();
        if (c.pressed) {
            con.MouseDown(kMouseLeft);
            con.IdleWait(kWaitUntilInput);  // the press is read
        }
        c.script(con);
        DueTimes due;
        const uint32_t start = con.Ticks();
        for (uint32_t t : c.timersFromNow) due.Add(start + t);
        const WaitResult r = WaitIdle(h.v(), due);
        EXPECT_EQ(con.Ticks() - start, c.slept) << c.what;
        EXPECT_EQ(r.timerDue, c.timerDue) << c.what;
        EXPECT_FALSE(r.redrawn) << c.what;
    }
}

TEST(WaitIdle, NothingDueSleepsUntilTheRunEndsWithoutInput) {
    ViewerHarness h("text\n");
    h.console().Wait(40);
    EXPECT_THROW(WaitIdle(h.v()), ScriptEnded);
    EXPECT_EQ(h.console().TimedWakeUps(), 0);
}

TEST(WaitIdle, FollowsAResizeOrLeavesItToTheCaller) {
    for (ResizeWait mode : {ResizeWait::Follow, ResizeWait::Later}) {
        ViewerHarness h("text\n");
        h.console().ResizeWindow(100, 30).Wait(5);
        const WaitResult r = WaitIdle(h.v(), DueTimes{}, mode);
        const bool follow = mode == ResizeWait::Follow;
        EXPECT_EQ(r.redrawn, follow);
        EXPECT_EQ(h.console().ScreenCols(), follow ? 100 : 80);
        EXPECT_EQ(h.console().TakeResize(), !follow);  // left for the caller to take
    }
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(WaitIdle, WakesForAWatchedDescriptorAndSaysWhich) {
    int a[2], b[2];  // pipes nobody writes to: readable only as scripted
    ASSERT_EQ(pipe(a), 0);
    ASSERT_EQ(pipe(b), 0);
    ViewerHarness h("text\n");
    VirtualConsole& con = h.console();
    con.Wait(4).Readable(b[0]).Wait(40);
    DueTimes due;
    due.Add(con.Ticks() + 30);
    due.watched.Add(a[0]);
    due.watched.Add(b[0]);
    const uint32_t start = con.Ticks();
    const WaitResult r = WaitIdle(h.v(), due);
    EXPECT_LE(con.Ticks() - start, 6u);  // long before the timer
    EXPECT_FALSE(r.timerDue);
    EXPECT_FALSE(r.ready.ReadyFd(due.watched, a[0]));
    EXPECT_TRUE(r.ready.ReadyFd(due.watched, b[0]));
    for (int fd : {a[0], a[1], b[0], b[1]}) close(fd);
}

}  // namespace
}  // namespace morlanta::test
