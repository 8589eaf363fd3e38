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

// Row 0 of the user screen gets a text before the run; after the exit those 18 cells have to stand
// there again, with the console shut down and the file closed. The output has to be empty: leaving
// by a key writes nothing of the viewed text to the terminal.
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

// The last two are written out as key words: scan code 0x2D with the character 0x58, 'X', and with
// 0x18, the control character of X. Neither Shift nor Ctrl may keep that key from ending the run.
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
    c.TypeAhead(PgDn);
    c.TypeAhead(Down);
}

TEST(MainLoop, KeysTypedTogetherAreEachHandledInOrder) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.Check(TypeDuringCommand);
    s.console().Wait(1);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(kTextRows + 2));
        TypeDuringCommand(c);
    });
    s.console().Wait(1);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line " + std::to_string(2 * kTextRows + 3)); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    // No pending steps means that the script was played to its last step, so no check was skipped.
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

TEST(MainLoop, CtrlLPaintsTheWholeScreenAgain) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.Keys({CtrlL});
    s.console().Wait(1);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Repaints(), 1);
        EXPECT_EQ(FirstTextRow(c), "line 1");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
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
                // Works because no case holds both Shift keys: the left one is expected exactly
                // when the right bit is absent. Left Shift with left Alt therefore expects right
                // false and left true.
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
    // Column 100 is the one that exits in the test above, but here the button comes up at column
    // 101. The run has to go on to the end of the script, so the press alone must not act.
    s.console().MoveMouse(100, 59).MouseDown(kMouseLeft).MoveMouse(101, 59).MouseUp().Wait(2);
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(BookmarkDigits, MainRowAndCtrlKeypadGoToTheirSlot) {
    for (KeyWord go : {Digit1, ScanKey(Scan::CtrlEnd)}) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(200));
        s.Keys({PgDn, Alt1, Home});  // Alt-1 marks the second page
        s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line 1"); });
        // 0x7500 is the keypad key, scan code 0x75 with no character. It is sent with the Ctrl bit
        // down, and the bit is released again before the position is checked.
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

namespace morlanta::test {
namespace {

using namespace keys;

// The Ctrl keys the loop handles itself, each with the condition it needs.
struct LoopKeyCase {
    const char* label;
    std::vector<KeyWord> before;  // keys that set up the condition
    KeyWord key;
    bool changes;
    // A plain function pointer: the flags live in different parts of the viewer, and the accessors
    // below give them one type, so one test body can compare them all.
    Flag (*flag)(const Viewer&);
};

Flag VisibleSpaces(const Viewer& v) { return v.settings.visibleSpaces; }
Flag HexNumbers(const Viewer& v) { return v.settings.hlHex; }
Flag WordWrap(const Viewer& v) { return v.settings.wordWrap; }
Flag FullScreen(const Viewer& v) { return FlagOf(v.view.fullScreen); }

class LoopKey : public ::testing::TestWithParam<LoopKeyCase> {};

TEST_P(LoopKey, ActsOnlyUnderItsCondition) {
    const LoopKeyCase& c = GetParam();
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    Viewer& v = s.viewer();
    for (KeyWord k : c.before) s.Keys({k});
    Flag before = 0;
    // Read after the set-up keys and before the key under test, so only the effect of that key is
    // judged. Both checks hold the local by reference and run inside Run below, while it is still
    // alive.
    s.Check([&](VirtualConsole&) { before = c.flag(v); });
    s.Keys({c.key});
    s.Check([&](VirtualConsole&) {
        if (c.changes) {
            EXPECT_NE(c.flag(v), before);
        } else {
            EXPECT_EQ(c.flag(v), before);
        }
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded) << r.output;
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

// The cases show the conditions from both sides: Ctrl-S changes nothing until Alt-F2 has switched
// the text filter off, Ctrl-H stops working once Shift-F1 or Alt-F4 has been pressed, and Ctrl-A
// acts after Alt-F9 but not without it. Ctrl-W, Alt-W and Alt-F7 change the same flag with no
// set-up.
const LoopKeyCase kLoopKeys[] = {
    {"CtrlSWithTextFilterOn", {}, CtrlS, false, VisibleSpaces},
    {"CtrlSWithTextFilterOff", {AltF2}, CtrlS, true, VisibleSpaces},
    {"CtrlHWithNumbers", {}, CtrlH, true, HexNumbers},
    {"CtrlHWithoutNumbers", {ShiftF1}, CtrlH, false, HexNumbers},
    {"CtrlHWithoutHighlighting", {AltF4}, CtrlH, false, HexNumbers},
    {"CtrlW", {}, CtrlW, true, WordWrap},
    {"AltW", {}, AltW, true, WordWrap},
    {"AltF7", {}, AltF7, true, WordWrap},
    {"CtrlAOutsideRemote", {}, CtrlA, false, FullScreen},
    {"CtrlAInRemote", {AltF9}, CtrlA, true, FullScreen},
};

INSTANTIATE_TEST_SUITE_P(MainLoop, LoopKey, ::testing::ValuesIn(kLoopKeys),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(ModifierBars, TheBarOfTheHeldKeyStandsOnTheLastRow) {
    const struct {
        uint16_t bits;
        const char* bar;
    } cases[] = {
        {kLeftShiftBit, "F1 Nmb"},
        {kLeftAltBit, "F2 TxtFilter"},
        {kLeftCtrlBit, " F2 HtmlFilter"},
        {kLeftShiftBit | kLeftCtrlBit, "F1 Nmb"},
    };
    for (auto c : cases) {
        Session s({"/d", "a.txt"});
        s.dir().Write("a.txt", NumberedLines(50));
        std::string bar = c.bar;
        // The compared width is the length of the expected text, from column 0, so the blank in
        // front of "F2 HtmlFilter" counts too. The last case holds Shift and Ctrl together and
        // expects the bar of Shift.
        s.console().Press(c.bits).Wait(3).Check([bar](VirtualConsole& con) {
            EXPECT_EQ(con.Text(24, 0, static_cast<int>(bar.size())), bar);
        });
        s.console().Release(c.bits).Wait(3).Check([](VirtualConsole& con) {
            EXPECT_EQ(con.Text(24, 0, 7), "F1 Help");
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_EQ(s.console().PendingSteps(), 0u);
    }
}

TEST(StartSwitches, RemoteIsOnAfterTheFirstPage) {
    Session s({"/r", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    Viewer& v = s.viewer();
    s.Check([&](VirtualConsole&) { EXPECT_TRUE(IsOn(v.view.remote)); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_TRUE(v.startup.remoteAtStart);
    EXPECT_FALSE(v.startup.stored.off);
}

TEST(StartSwitches, HtmlFilterOnWithM) {
    Session s({"/m", "a.txt"});
    s.dir().Write("a.txt", "<b>bold</b> text\n");
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_TRUE(IsOn(s.viewer().settings.htmlFilter));
    // Not finding the tag is the success here: the filter has to keep it off the row, although the
    // file starts with it.
    EXPECT_EQ(FirstTextRow(s.console()).find("<b>"), std::string::npos);
}

TEST(LoopKeys, UserScreenKeysShowTheScreenFromBeforeTheStart) {
    for (KeyWord k : {F12, CtrlO, AltO}) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(50));
        s.Keys({k, Enter, Down});
        s.Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "line 2"); });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
        EXPECT_EQ(s.console().UserScreenViews(), 1) << std::hex << k;
    }
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(ModifierBars, HoldingShiftShowsTheRealSpacesUntilItIsReleased) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", "a b c\n");
    s.Keys({keys::AltF2});  // text filter off: spaces are shown as dots
    // Text counts cells, not bytes: the dot takes two bytes in UTF-8 but one cell, so a width of
    // five fits both forms of the line.
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 5), "a·b·c"); });
    s.console().Press(kLeftShiftBit).Wait(3).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 5), "a b c"); });
    s.console().Release(kLeftShiftBit).Wait(3).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 5), "a·b·c"); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// A settings file may say not to halt while waiting; the viewer still sleeps
// in its idle wait instead of polling at full speed, and with nothing due it
// sleeps through the time in one wait: nothing wakes it before input.
TEST(MainLoopIdle, TheLoopSleepsUntilInputEvenWithoutTheHaltOption) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(50));
    s.viewer().settings.idleHalt = kOff;
    int waits = 0;
    uint32_t ticks = 0;
    s.console().Wait(2);  // the first page settles
    s.Check([&](VirtualConsole& c) {
        // Both numbers are taken after the first page has settled, so the waits made while it was
        // painted do not count.
        waits = c.IdleWaits();
        ticks = c.Ticks();
    });
    s.console().Wait(20);
    s.Check([&](VirtualConsole& c) {
        EXPECT_TRUE(c.InIdleWait());
        EXPECT_EQ(c.IdleWaits(), waits);  // the same wait as at the first check
        // At least 20 ticks have passed while the number of waits stood still, which rules out
        // polling. The unsigned difference stays right even if the counter wraps.
        EXPECT_GE(c.Ticks() - ticks, 20u);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

}  // namespace
}  // namespace morlanta::test
