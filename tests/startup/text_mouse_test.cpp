// The mouse in the text window, driven through the virtual console: held
// buttons repeat, clicks act when released in place, the column areas of
// UnWrap mode, the long moves with Ctrl, and Remote mode.
#include <gtest/gtest.h>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

uint16_t Column(Session& s) { return s.viewer().view.columnOffset; }

// "line 1".."line 9" take 7 bytes, "line 10".."line 99" 8 bytes, "line 100"... 9.
FilePos LineStart(int n) {
    FilePos p = 0;
    for (int i = 1; i < n; ++i) p += i < 10 ? 7 : i < 100 ? 8 : 9;
    return p;
}

TEST(TextMouse, AHeldLeftButtonScrollsTwoLinesAPass) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.console().MoveMouse(40, 20).MouseDown(kMouseLeft).Wait(6);
    s.Check([&](VirtualConsole&) {
        EXPECT_GE(TopPos(s), LineStart(5));  // at least two passes of two lines
        EXPECT_EQ(TopPos(s) == LineStart(3) || TopPos(s) >= LineStart(5), true);
    });
    s.console().MouseUp();
    s.Check([&](VirtualConsole&) {
        FilePos top = TopPos(s);
        // An even number of lines: two per pass.
        int line = 1;
        while (LineStart(line) < top) ++line;
        EXPECT_EQ(LineStart(line), top);
        EXPECT_EQ((line - 1) % 2, 0);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, TheUpperHalfScrollsBack) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.Keys({PgDn});
    s.console().MoveMouse(40, 3).MouseDown(kMouseLeft).MouseUp();
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), LineStart(22)); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, ARightClickPagesOnlyWhenReleasedInPlace) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.console().MoveMouse(40, 20).MouseDown(kMouseRight).MoveMouse(41, 20).MouseUp();
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 0u); });  // moved while held: nothing
    s.console().Click(40, 20, kMouseRight);
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), LineStart(24)); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, UnWrapColumnAreas) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", std::string(500, 'x') + "\n" + NumberedLines(100));
    s.Keys({F2, Right, Right, Right, Right, Right});  // UnWrap, five columns in
    s.console().Click(3, 10, kMouseLeft);
    s.Check([&](VirtualConsole&) { EXPECT_EQ(Column(s), 3); });  // two columns left
    s.console().Click(78, 10, kMouseRight);
    s.Check([&](VirtualConsole&) { EXPECT_EQ(Column(s), 43); });  // forty right
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, InWrapModeTheLeftColumnsScrollLines) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.console().Click(3, 20, kMouseLeft);
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(Column(s), 0);
        EXPECT_EQ(TopPos(s), LineStart(3));
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, CtrlWithTheRightButtonGoesToTheEnds) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.console().Press(kLeftCtrlBit).Click(40, 20, kMouseRight);
    s.Check([&](VirtualConsole&) { EXPECT_TRUE(s.viewer().file.atEndOfFile || TopPos(s) > LineStart(270)); });
    s.console().Click(40, 3, kMouseRight);
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 0u); });
    s.console().Release(kLeftCtrlBit);
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(TextMouse, RemoteModeClicksPageAndHeldButtonsScroll) {
    Session s({"/r", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.console().MouseDown(kMouseLeft).Wait(1).MouseUp();  // a quick click
    // Remote mode starts with the full screen: 25 text rows, a page moves 24 lines.
    s.Check([&](VirtualConsole&) {
        EXPECT_TRUE(s.viewer().view.fullScreen);
        EXPECT_EQ(TopPos(s), LineStart(25));
    });
    s.console().MouseDown(kMouseRight).Wait(12).MouseUp();  // held: line by line upwards
    s.Check([&](VirtualConsole&) {
        EXPECT_LT(TopPos(s), LineStart(25));
        EXPECT_GT(TopPos(s), 0u);
        EXPECT_FALSE(s.viewer().events.remoteHoldUp);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

}  // namespace
}  // namespace morlanta::test
