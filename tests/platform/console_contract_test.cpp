// The idle wait's contract, as the virtual console keeps it for the tests: it
// sleeps until input or for the longest wait asked for, the clock moving on
// by the time slept; with no limit and nothing coming it never returns as if
// woken (the run ends instead), so a test of a timed wake-up fails where the
// terminal would never wake.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/virtual_console.h"

namespace morlanta::test {
namespace {

TEST(IdleWaitContract, ATimedWaitWakesAtItsTimeWithNothingCome) {
    VirtualConsole c;
    c.Wait(10).Key(keys::Down);
    c.IdleWait(3);
    EXPECT_EQ(c.Ticks(), 3u);
    EXPECT_FALSE(c.KeyWaiting());
    EXPECT_EQ(c.TimedWakeUps(), 1);
    c.IdleWait(4);
    EXPECT_EQ(c.Ticks(), 7u);
    EXPECT_EQ(c.TimedWakeUps(), 2);
}

TEST(IdleWaitContract, AWaitWithoutLimitSleepsUntilTheInputComes) {
    VirtualConsole c;
    c.Wait(10).Key(keys::Down);
    c.IdleWait(kWaitUntilInput);
    EXPECT_GE(c.Ticks(), 10u);
    EXPECT_LE(c.Ticks(), 12u);  // the scripted wait, and the tick the key takes
    EXPECT_EQ(c.TimedWakeUps(), 0);
    ASSERT_TRUE(c.KeyWaiting());
    EXPECT_EQ(c.ReadKey(), keys::Down);
}

TEST(IdleWaitContract, InputBeforeTheLimitEndsTheWait) {
    VirtualConsole c;
    c.Wait(2).Press(kLeftShiftBit).Wait(50);
    c.IdleWait(18);
    EXPECT_EQ(c.ExtShiftFlags() & kLeftShiftBit, kLeftShiftBit);
    EXPECT_LE(c.Ticks(), 4u);
    EXPECT_EQ(c.TimedWakeUps(), 0);
}

TEST(IdleWaitContract, NoWakeUpWithoutALimitOrInput) {
    VirtualConsole c;
    c.Wait(30);
    bool woken = false;
    try {
        c.IdleWait(kWaitUntilInput);
        woken = true;
    } catch (const ScriptEnded& e) {
        EXPECT_FALSE(e.runaway);
    }
    EXPECT_FALSE(woken);
    EXPECT_EQ(c.TimedWakeUps(), 0);
}

TEST(IdleWaitContract, KeysWaitingEndItAtOnce) {
    VirtualConsole c;
    c.Wait(5).Key(keys::Up);
    c.PushKey(keys::Down);
    c.IdleWait(kWaitUntilInput);
    EXPECT_EQ(c.Ticks(), 0u);
    EXPECT_EQ(c.ReadKey(), keys::Down);
}

TEST(IdleWaitContract, AButtonHeldIsToldWithoutReadingAnything) {
    VirtualConsole c;
    EXPECT_FALSE(c.MouseButtonHeld());
    c.MouseDown(kMouseLeft);
    c.IdleWait(kWaitUntilInput);
    EXPECT_TRUE(c.MouseButtonHeld());
    c.SetMousePresent(false);
    EXPECT_FALSE(c.MouseButtonHeld());
}

TEST(IdleWaitContract, WatchedDescriptorsTakeAsManyAsTheyHoldAndNoneNegative) {
    WatchedFds w;
    EXPECT_FALSE(w.Add(-1));
    for (int i = 0; i < WatchedFds::kMaxFds; ++i) EXPECT_TRUE(w.Add(100 + i));
    EXPECT_FALSE(w.Add(200));
    EXPECT_EQ(w.count, WatchedFds::kMaxFds);
    EXPECT_EQ(w.IndexOf(102), 2);
    EXPECT_EQ(w.IndexOf(200), -1);
    FdReadiness r;
    r.bits = 1u << 2;
    EXPECT_TRUE(r.ReadyFd(w, 102));
    EXPECT_FALSE(r.ReadyFd(w, 101));
    EXPECT_FALSE(r.ReadyFd(w, 200));
}

// Two descriptors that stay unreadable unless the script says otherwise: the
// read ends of pipes nobody writes to.
struct QuietPipes {
    int a[2] = {-1, -1}, b[2] = {-1, -1};
    QuietPipes() {
        EXPECT_EQ(pipe(a), 0);
        EXPECT_EQ(pipe(b), 0);
    }
    ~QuietPipes() {
        for (int fd : {a[0], a[1], b[0], b[1]}) close(fd);
    }
};

// A scripted descriptor wakes the wait that watches it, and says which;
// one that is not watched stays pending for a later wait that does.
TEST(IdleWaitContract, AScriptedReadableDescriptorWakesTheWaitThatWatchesIt) {
    QuietPipes p;
    const int fd40 = p.a[0], fd41 = p.b[0];
    VirtualConsole c;
    c.Wait(5).Readable(fd41).Wait(5).Readable(fd40).Wait(50);
    WatchedFds w;
    w.Add(fd40);
    const FdReadiness first = c.IdleWait(kWaitUntilInput, w);
    EXPECT_EQ(first.bits, 1u);  // 40, at index 0; 41 did not end the wait
    EXPECT_GE(c.Ticks(), 10u);
    EXPECT_LE(c.Ticks(), 14u);  // the two waits and a tick for each step
    EXPECT_EQ(c.FdWakeUps(), 1);
    EXPECT_EQ(c.TimedWakeUps(), 0);
    w.Add(fd41);
    const FdReadiness second = c.IdleWait(kWaitUntilInput, w);
    EXPECT_TRUE(second.ReadyFd(w, fd41));
    EXPECT_FALSE(second.ReadyFd(w, fd40));  // told once
    EXPECT_EQ(c.FdWakeUps(), 2);
}

TEST(IdleWaitContract, AReallyReadablePipeEndsTheWaitAndStaysReadableUntilRead) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    VirtualConsole c;
    c.Wait(3).Check([&](VirtualConsole&) { ASSERT_EQ(write(p[1], "x", 1), 1); }).Wait(50);
    WatchedFds w;
    w.Add(p[0]);
    EXPECT_TRUE(c.IdleWait(kWaitUntilInput, w).Ready(0));
    EXPECT_LE(c.Ticks(), 6u);
    EXPECT_TRUE(c.IdleWait(kWaitUntilInput, w).Ready(0));
    char b;
    ASSERT_EQ(read(p[0], &b, 1), 1);
    // Nothing to read now: a wait with a limit sleeps it out.
    EXPECT_FALSE(c.IdleWait(4, w).Any());
    EXPECT_EQ(c.TimedWakeUps(), 1);
    close(p[0]);
    close(p[1]);
}

TEST(IdleWaitContract, KeysWaitingStillTellTheReadableDescriptors) {
    QuietPipes p;
    VirtualConsole c;
    c.Readable(p.a[0]).Key(keys::Up);
    c.IdleWait(kWaitUntilInput);  // the key ends it; 7 is not watched and waits
    ASSERT_TRUE(c.KeyWaiting());
    const uint32_t ticks = c.Ticks();
    WatchedFds w;
    w.Add(p.a[0]);
    EXPECT_TRUE(c.IdleWait(kWaitUntilInput, w).Ready(0));
    EXPECT_EQ(c.Ticks(), ticks);  // at once
    EXPECT_EQ(c.ReadKey(), keys::Up);
}

}  // namespace
}  // namespace morlanta::test
