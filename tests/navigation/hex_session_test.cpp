// The hex view inside whole runs of the viewer: in from the text view by key
// and by the bar, out again by key and by the bar, and the exit from it.
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

const char kHexBar[] = "F1 Help                        F4 Text  F5 GoTo             F8 CharSet  F10 Exit";

// Lines 1-9 take 7 bytes each, lines 10-99 8 bytes: the text page after one
// hex page (368 bytes) starts at byte 368 = 63 + 38 x 8 + 1, one byte into
// "line 48".
TEST(HexSession, F4InAndOutKeepsTheTopByte) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.Keys({F4}).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(24), kHexBar);
        EXPECT_EQ(c.Text(1, 0, 9), "00000000:");
    });
    s.Keys({PgDn}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 9), "00000170:"); });
    s.Keys({F4}).Check([](VirtualConsole& c) {
        EXPECT_EQ(FirstTextRow(c), "ine 48");
        EXPECT_EQ(c.Text(24, 31, 6), "F4 Hex");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_FALSE(s.viewer().view.hexMode);
}

TEST(HexSession, EscLeavesTheHexViewAndASecondEscEndsTheRun) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    s.Keys({F4, Right, Esc}).Check([](VirtualConsole& c) { EXPECT_EQ(FirstTextRow(c), "ine 1"); });
    s.Keys({Esc});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(HexSession, F10InTheHexViewEndsTheRun) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(20));
    s.Keys({F4, F10});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(s.console().ShutDown());
}

TEST(HexSession, TheBarsLeadInAndOut) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    VirtualConsole& c = s.console();
    c.Click(34, 24).Wait(4).Check([](VirtualConsole& con) { EXPECT_EQ(con.Row(24), kHexBar); });
    c.Key(Down).Check([](VirtualConsole& con) { EXPECT_EQ(con.Text(1, 0, 9), "00000010:"); });
    c.Click(36, 24).Wait(4).Check([](VirtualConsole& con) {
        EXPECT_EQ(FirstTextRow(con), "ne 3");  // byte 16: "line 3\n" starts at 14
        EXPECT_EQ(con.Text(24, 31, 6), "F4 Hex");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(HexSession, ShiftBlanksTheHexBarAndTheTopLine) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    VirtualConsole& c = s.console();
    c.Key(F4).Press(kRightShiftBit).Wait(3).Check([](VirtualConsole& con) {
        EXPECT_EQ(con.Row(24), std::string(80, ' '));
        EXPECT_EQ(con.Row(0), std::string(80, ' '));
        EXPECT_EQ(con.Text(1, 0, 9), "00000000:");
    });
    c.Release(kRightShiftBit).Wait(3).Check([](VirtualConsole& con) { EXPECT_EQ(con.Row(24), kHexBar); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// The hex view waits for input in the console's idle wait, as the text view
// does, whatever the stored halt option says: it never spins on a core, the
// wheel's steps, handed out only there, reach it, and with nothing due it
// sleeps through the time in one wait.
TEST(HexSession, SleepsInTheIdleWaitWithTheHaltOptionOff) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(200));
    int before = 0;
    uint32_t ticks = 0;
    s.Keys({keys::F4}).Check([&](VirtualConsole& c) {
        s.viewer().settings.idleHalt = kOff;
        before = c.IdleWaits();
        ticks = c.Ticks();
    });
    s.console().Wait(10);
    bool asleep = false;
    int after = 0;
    uint32_t slept = 0;
    s.Check([&](VirtualConsole& c) {
        asleep = c.InIdleWait();
        after = c.IdleWaits();
        slept = c.Ticks() - ticks;
    });
    s.Run();
    EXPECT_TRUE(s.viewer().view.hexMode);
    EXPECT_TRUE(asleep);
    EXPECT_EQ(after, before);
    EXPECT_GE(slept, 10u);
}

}  // namespace
}  // namespace morlanta::test
