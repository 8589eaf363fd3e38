// The hex view inside whole runs of the viewer: in from the text view by key
// and by the bar, out again by key and by the bar, and the exit from it.
#include <gtest/gtest.h>

#include <string>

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

// F7 in the hex view finds the word and marks its bytes in the hex digits
// and in the characters; F3 and n go on, N and ? go back, each match put on
// the third line of the page (the phase of the page's lines kept) unless it
// already stands on the page; the mark goes with the hex view.
TEST(HexSession, TheSearchMarksTheMatchInBothColumns) {
    // "needle" at 1000, 1100 and 3003.
    std::string text(4000, '.');
    for (size_t at : {1000u, 1100u, 3003u}) text.replace(at, 6, "needle");
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", text);
    const uint8_t found = s.viewer().settings.palette[2];
    const auto marked = [&](VirtualConsole& c, int col, int row) { return (c.AttrAt(col, row) >> 4) == found; };
    s.Keys({F4, F7});
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 1000u);
        // 1000 = 3E8h: its line starts at 3E0h, two lines below the top at 3C0h.
        EXPECT_EQ(c.Text(1, 0, 9), "000003C0:") << c.Screen();
        EXPECT_EQ(c.Text(3, 64 + 8, 6), "needle");
        EXPECT_EQ(c.Row(24), kHexBar);
        // Bytes 8..13 of the line: the third group from column 38, the fourth from 52.
        // The blanks between marked bytes of a group are marked too.
        for (int col : {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 52, 53, 54, 55, 56}) EXPECT_TRUE(marked(c, col, 3)) << col;
        for (int col : {36, 37, 49, 50, 51, 57, 58}) EXPECT_FALSE(marked(c, col, 3)) << col;
        for (int col = 72; col < 78; ++col) EXPECT_TRUE(marked(c, col, 3)) << col;
        EXPECT_FALSE(marked(c, 71, 3));
        EXPECT_FALSE(marked(c, 78, 3));
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 1100u);  // on the page already: the page stays
        EXPECT_EQ(c.Text(1, 0, 9), "000003C0:");
        EXPECT_FALSE(marked(c, 72, 3));
        EXPECT_TRUE(marked(c, 64 + 12, 9));  // 1100 = 3C0h + 8 x 16 + 12
    });
    s.Keys({LowerN});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 3003u);
        EXPECT_EQ(c.Text(1, 0, 9), "00000B90:");  // 3003 = BBBh, its line BB0h
        for (int col = 64 + 11; col < 64 + 16; ++col) EXPECT_TRUE(marked(c, col, 3)) << col;
        EXPECT_TRUE(marked(c, 64, 4));  // the last byte, on the next line
    });
    s.Keys({UpperN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 1100u); });
    s.Keys({Question});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Screen(); });
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 1000u); });
    s.Keys({LowerN});  // back past the start: the last, and the note says so
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 3003u);
        EXPECT_EQ(c.Text(0, 23, 26), " Search wrapped to the end");
    });
    s.Keys({F4});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(24, 31, 6), "F4 Hex"); });
    s.Keys({F4});
    s.Check([&](VirtualConsole& c) {
        for (int row = 1; row < 24; ++row) {
            for (int col = 0; col < 80; ++col) ASSERT_FALSE(marked(c, col, row)) << col << " " << row;
        }
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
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
