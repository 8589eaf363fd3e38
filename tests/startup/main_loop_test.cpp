// The main loop driven end to end: the exit keys, the flush of keys typed
// during a command, the modifier bars, clicks on the bottom bar and the
// bookmark digits.
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr int kTextRows = 23;  // 25 rows less the top line and the bar

class ExitKey : public ::testing::TestWithParam<KeyWord> {};

TEST_P(ExitKey, EndsWithZeroAndGivesTheScreenBack) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    s.console().SetUserScreenText(0, "the shell was here");
    s.Keys({Down, GetParam()});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(s.console().ShutDown());
    EXPECT_TRUE(s.console().UserScreenShown());
    EXPECT_EQ(s.console().Text(0, 0, 18), "the shell was here");
    EXPECT_FALSE(s.viewer().file.fileOpen);
}

INSTANTIATE_TEST_SUITE_P(MainLoop, ExitKey,
                         ::testing::Values(F10, Esc, LowerX, AltX, KeyWord{0x2D58}, KeyWord{0x2D18}));

TEST(MainLoop, OtherKeysDoNotEndIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    s.Keys({KeyWord{0x1E61}, KeyWord{0xFF00}, KeyWord{0x0000}, Down});
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(FirstTextRow(s.console()), "line 2");
}

// Keys typed while a command runs arrive together with it.
void TypeDuringCommand(VirtualConsole& c) {
    c.PushKey(PgDn);
    c.PushKey(Down);
}

TEST(MainLoop, KeysTypedDuringACommandAreDiscarded) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.Check(TypeDuringCommand);
    s.console().Wait(1);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(kTextRows + 1));
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

TEST(MainLoop, KeepTypeAheadSavesThemOnce) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    Viewer& v = s.viewer();
    s.Check([&v](VirtualConsole& c) {
        v.events.keepTypeAhead = true;
        TypeDuringCommand(c);
    });
    // The idle wait before each key read lets one script step pass: the wait
    // lets the saved key be read before the next check.
    s.console().Wait(1);
    s.Check([&v](VirtualConsole& c) {
        EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(kTextRows + 2));
        EXPECT_FALSE(v.events.keepTypeAhead);
        TypeDuringCommand(c);
    });
    s.console().Wait(1);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(2 * kTextRows + 2)); });
    s.Run();
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

struct BarState {
    bool shift, alt, ctrl;
};

BarState Bars(const Viewer& v) { return {v.events.shiftBar, v.events.altBar, v.events.ctrlBar}; }

void ExpectBars(const Viewer& v, bool shift, bool alt, bool ctrl, const char* when) {
    BarState b = Bars(v);
    EXPECT_EQ(b.shift, shift) << when;
    EXPECT_EQ(b.alt, alt) << when;
    EXPECT_EQ(b.ctrl, ctrl) << when;
}

TEST(ModifierBars, EachKeyBringsItsBarAndTakesItAway) {
    struct Case {
        uint16_t bits;
        bool shift, alt, ctrl;
    } cases[] = {
        {kLeftShiftBit, true, false, false},
        {kRightShiftBit, true, false, false},
        {kLeftAltBit, false, true, false},
        {kRightAltBit, false, true, false},
        {kLeftCtrlBit, false, false, true},
        {kRightCtrlBit, false, false, true},
        {kLeftShiftBit | kLeftAltBit, true, false, false},  // Shift outranks Alt
        {kLeftAltBit | kLeftCtrlBit, false, true, false},   // Alt outranks Ctrl
    };
    for (const Case& c : cases) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(50));
        Viewer& v = s.viewer();
        s.console().Press(c.bits).Wait(3).Check([&](VirtualConsole&) {
            ExpectBars(v, c.shift, c.alt, c.ctrl, "held");
            if (c.shift) {
                EXPECT_TRUE(v.events.shiftPageDone);
                EXPECT_EQ(v.events.rightShiftHeld, (c.bits & kRightShiftBit) != 0);
                EXPECT_EQ(v.events.leftShiftHeld, (c.bits & kRightShiftBit) == 0);
            }
        });
        s.console().Release(c.bits).Wait(3).Check([&](VirtualConsole&) {
            ExpectBars(v, false, false, false, "released");
            EXPECT_FALSE(v.events.shiftPageDone);
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_EQ(s.console().PendingSteps(), 0u);
    }
}

TEST(BarClicks, AGapDoesNothing) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    s.Keys({Down});
    s.console().Click(8, 24).Wait(2);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line 2"); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

TEST(BarClicks, ColumnOneHundredOfAWideNormalBarExits) {
    Session s({"a.txt"}, 132, 60);
    s.dir().Write("a.txt", NumberedLines(50));
    s.console().Click(100, 59);
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(s.console().UserScreenShown());
}

TEST(BarClicks, ThePressAndTheReleaseMustMeet) {
    Session s({"a.txt"}, 132, 60);
    s.dir().Write("a.txt", NumberedLines(50));
    s.console().MoveMouse(100, 59).MouseDown(kMouseLeft).MoveMouse(101, 59).MouseUp().Wait(2);
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(BookmarkDigits, MainRowAndCtrlKeypadGoToTheirSlot) {
    for (KeyWord go : {KeyWord{0x0231}, KeyWord{0x7500}}) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(200));
        s.Keys({PgDn, KeyWord{0x7800}, Home});  // Alt-1 marks the second page
        s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line 1"); });
        bool ctrl = go == 0x7500;
        if (ctrl) s.console().Press(kLeftCtrlBit);
        s.Keys({go});
        if (ctrl) s.console().Release(kLeftCtrlBit).Wait(2);
        s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(kTextRows + 1)); });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_EQ(s.console().PendingSteps(), 0u);
    }
}

}  // namespace
}  // namespace morlanta::test
