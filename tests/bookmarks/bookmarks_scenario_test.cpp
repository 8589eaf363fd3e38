// Bookmarks through the keys and the modifiers: the left Alt sets, the digits
// go, the two bookmark lines show while the left Alt or the left Ctrl is held.
#include <gtest/gtest.h>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

FilePos Slot(Session& s, int n) { return s.viewer().bookmarks.bookmarks[n - 1]; }

TEST(BookmarksScenario, SetWithTheLeftAltGoWithADigit) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.Keys({PgDn});
    s.console().Press(kLeftAltBit);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(0), " Toggle Bookmark ▌ [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] ▐ *Del* *Clear All* ");
    });
    s.Keys({keys::Alt3});
    s.Check([&](VirtualConsole& c) {
        FilePos page2 = TopPos(s);
        EXPECT_NE(page2, 0u);
        // Sorted by default: the one bookmark moves to slot 1, the mark of the top.
        EXPECT_EQ(Slot(s, 1), page2);
        EXPECT_EQ(c.AttrAt(19, 0), s.viewer().attrs.TopMarkAttr);
    });
    s.console().Release(kLeftAltBit);
    s.Keys({Home});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(0, 0, 4), "    "); });  // no indicator at the top
    s.Keys({keys::Digit1});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), Slot(s, 1));
        EXPECT_EQ(c.Text(0, 0, 4), "[01]");
        EXPECT_EQ(c.AttrAt(0, 0), s.viewer().attrs.TopMarkAttr);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(BookmarksScenario, TheGoToLineWhileTheLeftCtrlIsHeld) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.console().Press(kLeftAltBit);
    s.Keys({keys::Alt1});  // bookmark at 0
    s.console().Release(kLeftAltBit);
    s.Keys({PgDn, PgDn});
    s.console().Press(kLeftAltBit);
    s.Keys({keys::Alt3});
    // The key is let go after the bookmark line has shown the sorted slots.
    s.console().Wait(5).Release(kLeftAltBit);
    s.console().Press(kLeftCtrlBit);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(0), "  Go to Bookmark ▌ [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] ▐ <<Prev<< >>Next>> ");
        const Attributes& a = s.viewer().attrs;
        EXPECT_EQ(c.AttrAt(19, 0), a.TopNumberAttr);  // slot 1: used
        EXPECT_EQ(c.AttrAt(23, 0), a.TopMarkAttr);    // slot 2: the top (sorted)
        EXPECT_EQ(c.AttrAt(27, 0), a.TopAttr);        // slot 3: empty
        EXPECT_EQ(c.AttrAt(62, 0), a.TopNumberAttr);  // two used: Prev and Next
    });
    s.Keys({ScanKey(Scan::CtrlEnd)});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 0u); });
    s.console().Release(kLeftCtrlBit);
    s.Keys({keys::Equals});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), Slot(s, 2)); });
    s.Keys({keys::Equals});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 0u); });  // round to the first
    s.Keys({keys::Minus});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), Slot(s, 2)); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(BookmarksScenario, RightAltSetsNothingAndEveryOpenStartsEmpty) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.Keys({PgDn});
    s.console().Press(kRightAltBit);
    s.Keys({keys::Alt3});
    s.console().Release(kRightAltBit);
    s.Check([&](VirtualConsole&) {
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(Slot(s, n), kNoPos);
    });
    s.Keys({keys::Digit3});  // an empty slot: nothing happens
    s.Check([&](VirtualConsole&) { EXPECT_NE(TopPos(s), 0u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

}  // namespace
}  // namespace morlanta::test
