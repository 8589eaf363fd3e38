// The top line, the bars and the toggles seen through whole runs of the
// viewer: held modifiers, toggle keys, clicks on the top line, full screen.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// Raw rows hold one byte per cell, so an offset into the string is a screen column. The cut to 80
// cells means that whatever a wider screen shows past column 79 has to be read from RowRaw itself.
std::string Top(VirtualConsole& c) { return c.RowRaw(0).substr(0, 80); }
std::string Bottom(VirtualConsole& c) { return c.RowRaw(c.ScreenRows() - 1).substr(0, 80); }

// The file goes into the session's own directory under the relative name given to the constructor,
// so this call has to come before RunToEnd. It returns the same session, not a copy.
Session& WithFile(Session& s) {
    s.dir().Write("a.txt", NumberedLines(200));
    return s;
}

TEST(ChromeScenario, AltBringsItsBarAndTopLineAndReleaseBringsThemBack) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    std::string infoLine;
    s.Check([&](VirtualConsole& c) {
        infoLine = Top(c);
        EXPECT_EQ(infoLine.substr(6, 5), "a.txt");
        EXPECT_EQ(Bottom(c).substr(0, 7), "F1 Help");
    });
    // Only the modifier goes down here, with no key after it, so the bar and the top line have to
    // follow the held state alone. The row saved in the first check is compared whole after the
    // release.
    s.console().Press(kLeftAltBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Bottom(c).substr(0, 12), "F2 TxtFilter");
        EXPECT_NE(Top(c).find("Toggle"), std::string::npos) << Top(c);
    });
    s.console().Release(kLeftAltBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Bottom(c).substr(0, 7), "F1 Help");
        EXPECT_EQ(Top(c), infoLine);
    });
    RunToEnd(s);
}

TEST(ChromeScenario, ToggleKeysChangeTheIndicatorsOfTheBarShown) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    Viewer& v = s.viewer();
    // The first F2 is expected to end in OFF, which holds only if wrap starts on. "F2 Wrap" fills
    // columns 9 to 15, so its indicator takes columns 16 to 19.
    s.Check([&](VirtualConsole& c) {
        ASSERT_TRUE(IsOn(v.settings.wrap));
        EXPECT_EQ(Bottom(c).substr(9, 11), "F2 Wrap ON ");
    });
    s.Keys({F2}).Check([&](VirtualConsole& c) {
        EXPECT_FALSE(IsOn(v.settings.wrap));
        EXPECT_EQ(Bottom(c).substr(16, 4), " OFF");
    });
    s.console().Press(kLeftAltBit).Wait(3);
    // The flag is read when the check runs, after the key, so the test needs no fixed starting
    // value: it asks that the bar and the setting agree. "F2 TxtFilter" is 12 cells long, which
    // puts the indicator at column 12.
    s.Keys({AltF2}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Bottom(c).substr(12, 4), IsOn(v.settings.textFilter) ? " ON " : " OFF");
        EXPECT_EQ(Bottom(c).substr(0, 2), "F2");
    });
    s.Keys({AltF4}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Bottom(c).substr(28, 4), IsOn(v.settings.highlight) ? " ON " : " OFF");
    });
    s.console().Release(kLeftAltBit).Wait(3);
    s.console().Press(kLeftShiftBit).Wait(3);
    s.Keys({ShiftF1}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Bottom(c).substr(0, 6), "F1 Nmb");
        EXPECT_EQ(Bottom(c).substr(6, 4), IsOn(v.settings.hlNumbers) ? " ON " : " OFF");
    });
    s.console().Release(kLeftShiftBit).Wait(3);
    RunToEnd(s);
}

TEST(ChromeScenario, CtrlF4RedrawsTheTabFieldAndTheCtrlBar) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    s.console().Press(kLeftCtrlBit).Wait(3);
    s.Keys({CtrlF4}).Check([&](VirtualConsole& c) { EXPECT_EQ(Bottom(c).substr(30, 4), " OFF"); });
    // The tab field is checked after the release because the top line shows the bookmark line
    // while left Ctrl is held. Its OFF text has 18 cells and fills columns 56 to 73.
    s.console().Release(kLeftCtrlBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Top(c).substr(56, 18), "* Tabulation OFF *");
    });
    s.Keys({CtrlF12}).Check([&](VirtualConsole& c) { EXPECT_EQ(Top(c).substr(57, 8), "TabSize "); });
    RunToEnd(s);
}

TEST(ChromeScenario, ClickOnTheTabFieldOfTheTopLine) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    s.console().Click(60, 0).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_FALSE(IsOn(s.viewer().settings.tabulation));
        EXPECT_EQ(Top(c).substr(56, 18), "* Tabulation OFF *");
    });
    // Column 70 lies in the same field as column 60, so the second click switches tabulation back
    // on.
    s.console().Click(70, 0).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Top(c).substr(57, 8), "TabSize ");
    });
    RunToEnd(s);
}

TEST(ChromeScenario, FullScreenCtrlShowsOnlyThePercentage) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    Viewer& v = s.viewer();
    // Remote mode enters full screen only with this flag on, so it is set before Alt-F9 is played.
    s.Check([&](VirtualConsole&) { v.settings.remoteFullScreen = kOn; });
    s.Keys({AltF9}).Check([&](VirtualConsole& c) {
        ASSERT_TRUE(v.view.fullScreen);
        EXPECT_EQ(c.RowRaw(0).substr(0, 6), "line 1");
        EXPECT_EQ(Bottom(c).substr(0, 7), "line 25");
    });
    s.console().Press(kLeftCtrlBit).Wait(3).Check([&](VirtualConsole& c) {
        // The percentage takes columns 76 to 79 and the file's first line stays at the left. The
        // last row goes on showing text, so no Ctrl bar is drawn over it.
        std::string top = Top(c);
        EXPECT_EQ(top.substr(0, 6), "line 1");
        EXPECT_EQ(top.substr(76), "  0%");
        EXPECT_EQ(top.substr(6, 70), std::string(70, ' '));
        EXPECT_EQ(Bottom(c).substr(0, 7), "line 25");
    });
    s.console().Release(kLeftCtrlBit).Wait(3);
    s.Keys({AltF9}).Check([&](VirtualConsole&) { EXPECT_FALSE(v.view.fullScreen); });
    RunToEnd(s);
}

TEST(ChromeScenario, RemoteIndicatorOnAWideScreen) {
    Session s({"/d", "a.txt"}, 132, 43);
    WithFile(s);
    s.console().Press(kLeftAltBit).Wait(3).Check([&](VirtualConsole& c) {
        // Row 42 is the last of 43. The label starts at column 72 and its indicator at column 81,
        // which an 80-column screen has no room for.
        EXPECT_EQ(c.RowRaw(42).substr(72, 13), "F9 Remot  OFF");
    });
    s.console().Release(kLeftAltBit).Wait(3);
    RunToEnd(s);
}

TEST(ChromeScenario, HelpLanguageKey) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    Viewer& v = s.viewer();
    s.Keys({CtrlF1}).Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(13, 26, 11), "  English  "); });
    s.Keys({Right, Enter}).Check([&](VirtualConsole& c) {
        EXPECT_FALSE(IsOn(v.settings.helpLanguage));
        EXPECT_EQ(c.RowRaw(13).substr(0, 7), "line 13");
    });
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
