// The idle wait's contract, as the virtual console keeps it for the tests: it
// sleeps until input or for the longest wait asked for, the clock moving on
// by the time slept; with no limit and nothing coming it never returns as if
// woken (the run ends instead), so a test of a timed wake-up fails where the
// terminal would never wake.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace morlanta::test
