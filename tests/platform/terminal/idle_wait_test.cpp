// The idle wait's timeout: a viewer on a terminal that tells its modifiers
// (or tells none) sleeps until input comes or for the longest wait its
// caller gives; it ticks by itself only while a live source must be asked,
// and wakes for a pending sequence or a wheel step at their time.
#include "platform/terminal/idle_wait.h"

#include <gtest/gtest.h>

#include "platform/terminal/modifier_chain.h"

namespace morlanta {
namespace {

TEST(IdleWait, SleepsUntilInputUnlessSomethingIsDue) {
    struct Case {
        const char* what;
        IdleDue due;
        int expected;
    };
    const Case cases[] = {
        {"nothing due: no timeout", {false, -1, -1}, -1},
        {"live modifiers: one tick", {true, -1, -1}, 55},
        {"an Esc waits 30 ms to be told from a sequence", {false, 30, -1}, 30},
        {"a wheel step in 12 ms", {false, -1, 12}, 12},
        {"the earliest of all", {true, 80, 20}, 20},
        {"a due step at once", {false, 0, -1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IdleTimeoutMs(c.due, 55), c.expected) << c.what;
}

// The caller's longest wait in ticks of 1/18.2 s, as a poll timeout: long
// enough that the clock (whole ticks of the milliseconds since the start)
// has moved on by that many ticks whatever the phase it started in.
TEST(IdleWait, TheCallersLongestWaitLastsItsTicks) {
    struct Case {
        uint32_t ticks;
        int ms;
    };
    const Case cases[] = {{0, 0}, {1, 55}, {2, 110}, {18, 990}, {182, 10000}, {kWaitUntilInput, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TicksToTimeoutMs(c.ticks), c.ms) << c.ticks;
        if (c.ms < 0) continue;
        for (int64_t start = 0; start < 200; ++start)
            EXPECT_GE((start + c.ms) * 182 / 10000 - start * 182 / 10000, c.ticks) << c.ticks << " from " << start;
    }
    EXPECT_EQ(TicksToTimeoutMs(kWaitUntilInput - 1), INT32_MAX);
}

struct Sources : LiveModifierSources {
    bool linuxAnswers = false, x11Answers = false;
    int asked = 0;  // live sources asked that answered
    bool LinuxShiftState(uint8_t& state) override {
        state = 0;
        if (linuxAnswers) ++asked;
        return linuxAnswers;
    }
    bool X11Flags(uint16_t& flags) override {
        flags = 0;
        if (x11Answers) ++asked;
        return x11Answers;
    }
};

// The wait ticks exactly when a read of the modifiers would take them from a
// source that answers without any input: checked against the chain's reads.
TEST(IdleWait, TicksForLiveModifiersExactlyWhenAReadAsksALiveSource) {
    for (int bits = 0; bits < 32; ++bits) {
        const bool protocol = bits & 1, win32 = bits & 2, linuxConsole = bits & 4, x11 = bits & 8, focused = bits & 16;
        ModifierChain chain;
        chain.SetLinuxConsole(linuxConsole);
        if (!focused) chain.FocusOut();
        Sources live;
        live.linuxAnswers = linuxConsole;
        live.x11Answers = x11;
        DecodedModifiers decoded;
        decoded.keyboardProtocol = protocol;
        decoded.win32Input = win32;
        const bool ticks = chain.AsksLiveSource(decoded, x11);
        chain.Read(decoded, live);
        EXPECT_EQ(ticks, live.asked > 0) << "case " << bits;
    }
    // A legacy terminal outside X and the Linux console: no tick at all.
    ModifierChain legacy;
    IdleDue due;
    due.liveModifiers = legacy.AsksLiveSource(DecodedModifiers{}, false);
    EXPECT_EQ(IdleTimeoutMs(due, 55), -1);
}

}  // namespace
}  // namespace morlanta

namespace morlanta {
namespace {

// An X display with XInput 2 tells of every key pressed and released, so it
// is asked when it does, not on a timer; the Linux console tells of none and
// is asked on every tick.
TEST(IdleWait, TicksOnlyForALiveSourceThatTellsNothingOfItsChanges) {
    struct Case {
        const char* what;
        bool protocol, linuxConsole, focused, x11Tells;
        bool expected;
    };
    const Case cases[] = {
        {"an X display asked on a timer", false, false, true, false, true},
        {"an X display that tells of its keys", false, false, true, true, false},
        {"an X display, the focus lost", false, false, false, false, false},
        {"the Linux console", false, true, true, true, true},
        {"the keyboard protocol", true, false, true, false, false},
        {"the keyboard protocol on the Linux console", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        ModifierChain chain;
        chain.SetLinuxConsole(c.linuxConsole);
        if (!c.focused) chain.FocusOut();
        DecodedModifiers decoded;
        decoded.keyboardProtocol = c.protocol;
        EXPECT_EQ(chain.NeedsTimedAsk(decoded, true, c.x11Tells), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace morlanta
