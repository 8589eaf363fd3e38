// Windows open while the terminal is resized: the screen read back equals a
// fresh start at the new size from the same first line with the same window
// opened by the same keys, its state (typed text, cursor, selection, nested
// windows) included. Below 40 x 10 only the notice shows, then all comes back.
#include "ui/open_windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/favorites_fixtures.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The screen, one string per row: its text, then its attributes as hex
// digits; the last row tells where the cursor stands. The name of the
// session's directory (each run has its own, all of one length) reads as
// "D"s, where a path shows it.
std::vector<std::string> Picture(const VirtualConsole& c, const std::string& dir = "") {
    std::vector<std::string> rows = ScreenPicture(c, dir);
    rows.push_back(c.CursorHidden() ? "cursor hidden"
                                    : "cursor " + std::to_string(c.CursorRow()) + "," + std::to_string(c.CursorCol()));
    return rows;
}

// Opens the window of a case in a run on a screen of cols x rows.
using Opening = std::function<void(Session&, int cols, int rows)>;

struct WindowCase {
    const char* name;
    std::vector<std::string> args;
    Opening open;
    // The search's message stands over the search dialog's key hints on the
    // bottom row, left there since nothing under a window is saved; drawn
    // again, the view below has its own bar there.
    bool barLeftOver = false;
};

// The picture without the bottom row of the screen.
std::vector<std::string> AboveTheBar(std::vector<std::string> p) {
    if (p.size() >= 2) p.erase(p.end() - 2);
    return p;
}

const std::string kText = NumberedLines(1000);

// The first line of the text view (1-based), read off row 1.
int FirstLine(const VirtualConsole& c) {
    const std::string top = c.Row(1);
    return top.rfind("line ", 0) == 0 ? std::stoi(top.substr(5)) : 0;
}

// A run at cols x rows on line `first`, the window opened, the screen read.
std::vector<std::string> FreshPicture(const WindowCase& k, int cols, int rows, int first) {
    Session s(k.args, cols, rows);
    s.dir().Write("a.txt", kText);
    for (int i = 1; i < first; ++i) s.Keys({Down});
    k.open(s, cols, rows);
    std::vector<std::string> picture;
    const std::string dir = RealDir(s.dir().path());
    s.Check([&](VirtualConsole& c) { picture = Picture(c, dir); });
    s.Run();
    return picture;
}

struct Size {
    int cols, rows;
};

// The run that opens the window at `from`, is resized through `steps` and
// read back at the last of them.
std::vector<std::string> ResizedPicture(const WindowCase& k, Size from, const std::vector<Size>& steps, int& first) {
    Session s(k.args, from.cols, from.rows);
    s.dir().Write("a.txt", kText);
    s.Keys({PgDn});
    s.Check([&](VirtualConsole& c) { first = FirstLine(c); });
    k.open(s, from.cols, from.rows);
    for (Size step : steps) s.console().ResizeWindow(step.cols, step.rows);
    std::vector<std::string> picture;
    const std::string dir = RealDir(s.dir().path());
    s.Check([&](VirtualConsole& c) { picture = Picture(c, dir); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded) << k.name;
    return picture;
}

// The Show Keyboard label of the one-line input dialogs, on a screen of cols x rows.
void ClickKeyboardLabel(Session& s, int cols, int rows) {
    s.console().Click(40 + (cols - 80) / 2, 8 + (rows - 25) / 2);
}

const WindowCase kCases[] = {
    {"settings menu on its third item", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({CtrlF6, Down, Down}); }},
    {"percent menu", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({Tab}); }},
    {"charset menu on its second item", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({CtrlF8, Down}); }},
    {"palette menu on a previewed palette", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({CtrlF5, Down, Down}); }},
    {"Open In menu on its second item", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({AltF6, Down}); }},
    {"search dialog with typed text and the cursor inside it",
     {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({F7});
         TypeText(s, "ine 4");
         s.Keys({Left, Left});
     }},
    {"search not found over the view", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({F7});
         TypeText(s, "nowhere");
         s.Keys({Enter});
     },
     true},
    {"help on its second page with Close selected", {"/d", "a.txt"},
     [](Session& s, int, int) { s.Keys({F1, PgDn, Right}); }},
    {"go to with a typed value", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({F5});
         TypeText(s, "12");
     }},
    {"go to saying the value is not correct", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({F5});
         TypeText(s, "1%%");
         s.Keys({Enter});
     }},
    {"open file with typed text and the on-screen keyboard", {"/d", "a.txt"},
     [](Session& s, int cols, int rows) {
         s.Keys({CtrlN});
         ClickKeyboardLabel(s, cols, rows);
         TypeText(s, "b.tx");
         s.Keys({Home});
     }},
    {"Open In properties over the Open In menu", {"/d", "a.txt"},
     [](Session& s, int, int) { s.Keys({AltF6, Down, F4, Right}); }},
    {"help language question", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({CtrlF1, Right}); }},
    {"colour editor on its third slot", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({AltF5, Down, Down, Right}); }},
    {"palette menu", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({CtrlF5}); }},
    {"favourites list", {"a.txt"}, [](Session& s, int, int) { s.Keys({F9, Down, Down}); }},
    {"help over the favourites list", {"a.txt"}, [](Session& s, int, int) { s.Keys({F9, Down, F1}); }},
    {"favourite's description typed over the list", {"a.txt"},
     [](Session& s, int, int) {
         s.Keys({F9, Ins});
         TypeText(s, "my log");
         s.Keys({Left});
     }},
    {"go to over the hex view", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({F4, Down, F5});
         TypeText(s, "1a");
     }},
    {"help over the hex view", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({F4, F1, End}); }},
    {"full path", {"/d", "a.txt"}, [](Session& s, int, int) { s.Keys({F11}); }},
    {"error over the open file dialog", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({CtrlN});
         TypeText(s, "nosuch.txt");
         s.Keys({Enter});
     }},
    {"warning over the Open In path typed", {"/d", "a.txt"},
     [](Session& s, int, int) {
         s.Keys({AltF6, F4, Right, Enter});
         TypeText(s, "nosuch");
         s.Keys({Enter});
     }},
    {"warning over the favourite's path typed", {"a.txt"},
     [](Session& s, int, int) {
         s.Keys({F9, Ins, Enter, F4});
         TypeText(s, "nosuch");
         s.Keys({Enter});
     }},
};

TEST(OpenWindowsResize, EachWindowStandsAgainAsAFreshStartShowsIt) {
    const struct {
        Size from;
        std::vector<Size> steps;
    } resizes[] = {
        {{80, 25}, {{132, 43}}},
        {{120, 40}, {{80, 24}}},
        {{100, 30}, {{60, 20}, {36, 9}, {101, 33}}},  // through the notices and back
    };
    for (const WindowCase& k : kCases) {
        for (const auto& r : resizes) {
            int first = 0;
            std::vector<std::string> resized = ResizedPicture(k, r.from, r.steps, first);
            ASSERT_GT(first, 1) << k.name;
            const Size to = r.steps.back();
            std::vector<std::string> fresh = FreshPicture(k, to.cols, to.rows, first);
            if (k.barLeftOver) {
                EXPECT_EQ(resized[resized.size() - 2].substr(0, 7), "F1 Help") << k.name;
                resized = AboveTheBar(resized);
                fresh = AboveTheBar(fresh);
            }
            EXPECT_EQ(Difference(resized, fresh), "")
                << k.name << ", " << r.from.cols << "x" << r.from.rows << " to " << to.cols << "x" << to.rows;
        }
    }
}

// The size a notice names: "... needs 74 x 21; the window is 60 x 20".
void ParseNeeds(const std::string& row, Size& need) {
    const size_t at = row.find(" needs ");
    if (at == std::string::npos) return;
    std::sscanf(row.c_str() + at, " needs %d x %d", &need.cols, &need.rows);
}

bool RowHas(const std::string& row, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (row.find(t) != std::string::npos) return true;
    return false;
}

// Each window and menu opened at 60 x 20 stands whole (its frame's corners
// on the screen) or gives way to the notice alone; closed, it leaves the
// view as a fresh drawing of it shows it, with no piece of either behind.
TEST(OpenWindowsSmall, EachWindowAt60x20StandsWholeOrGivesWayToTheNotice) {
    int noticed = 0;
    for (const WindowCase& k : kCases) {
        Size need{0, 0};
        Session s(k.args, 60, 20);
        s.dir().Write("a.txt", kText);
        s.Keys({PgDn});
        k.open(s, 60, 20);
        s.Check([&](VirtualConsole& c) {
            // The keys of a case made for 25 rows may have closed what they opened.
            if (s.viewer().dialog.openWindows.count == 0) return;
            if (WindowsTooLarge(s.viewer())) {
                ++noticed;
                int written = 0;
                for (int r = 0; r < 20; ++r) {
                    const std::string row = c.Row(r);
                    if (row.find_first_not_of(' ') == std::string::npos) continue;
                    ++written;
                    EXPECT_NE(row.find(" needs "), std::string::npos) << k.name << ": " << row;
                    ParseNeeds(row, need);
                }
                EXPECT_EQ(written, 1) << k.name;
                EXPECT_TRUE(c.CursorHidden()) << k.name << ": no cursor stands on the notice";
                return;
            }
            bool topLeft = false, bottomRight = false;
            for (int r = 0; r < 20; ++r) {
                topLeft = topLeft || RowHas(c.Row(r), {"\u250C", "\u2554"});
                bottomRight = bottomRight || RowHas(c.Row(r), {"\u2518", "\u255D"});
            }
            EXPECT_TRUE(topLeft && bottomRight) << k.name << "\n" << c.Screen();
        });
        s.Run();
        if (need.cols == 0) continue;
        // At the size the notice names, the window stands whole.
        EXPECT_GE(need.cols, 60) << k.name;
        EXPECT_GE(need.rows, 20) << k.name;
        Session grown(k.args, 60, 20);
        grown.dir().Write("a.txt", kText);
        grown.Keys({PgDn});
        k.open(grown, 60, 20);
        grown.console().ResizeWindow(need.cols, need.rows);
        grown.Check([&](VirtualConsole&) { EXPECT_FALSE(WindowsTooLarge(grown.viewer())) << k.name; });
        grown.Run();
    }
    EXPECT_GT(noticed, 0) << "some window is larger than 60 x 20";
}

// From 80 x 24 every window stands whole, as it always has.
TEST(OpenWindowsSmall, From80x24EveryWindowStandsWhole) {
    for (const WindowCase& k : kCases) {
        for (Size size : {Size{80, 24}, Size{80, 25}}) {
            Session s(k.args, size.cols, size.rows);
            s.dir().Write("a.txt", kText);
            s.Keys({PgDn});
            k.open(s, size.cols, size.rows);
            s.Check([&](VirtualConsole&) { EXPECT_FALSE(WindowsTooLarge(s.viewer())) << k.name << " " << size.rows; });
            s.Run();
        }
    }
}

TEST(OpenWindowsSmall, TheNoticeNamesTheWindowAndTakesShorterFormsWhereItMust) {
    const struct {
        const char* name;
        int maxLength;
        const char* want;
    } cases[] = {
        {"Help", 60, "Help needs 71 x 22; the window is 60 x 20"},
        {"Help", 41, "Help needs 71 x 22; the window is 60 x 20"},
        {"Help", 40, "Help needs 71 x 22"},
        {nullptr, 40, "This window needs 71 x 22"},
        {"The colour editor", 20, "Needs 71x22"},
        {"Help", 5, "Needs"},
    };
    for (auto k : cases) {
        char out[96];
        const int n = WindowNoticeText(k.name, 71, 22, 60, 20, out, k.maxLength);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), k.want) << k.maxLength;
    }
}

// The percent menu (Tab) is 23 rows tall: on 24 rows it stands from row 0,
// in a tmux pane of 80 x 23 it would cover the bar, so the notice stands;
// Esc closes it and the page is as before.
TEST(OpenWindowsSmall, AMenuTallerThanTheRowsAboveTheBarGivesWayToTheNotice) {
    Session s({"/d", "a.txt"}, 80, 23);
    s.dir().Write("a.txt", kText);
    std::vector<std::string> before, after;
    s.Check([&](VirtualConsole& c) { before = Picture(c); });
    s.Keys({Tab});
    s.Check([](VirtualConsole& c) {
        for (int r = 0; r < 23; ++r) {
            const std::string notice = "The menu needs 80 x 24; the window is 80 x 23";
            const std::string centred = std::string((80 - notice.size()) / 2, ' ') + notice;
            if (r == 11) EXPECT_EQ(c.Row(r), centred + std::string(80 - centred.size(), ' '));
            else EXPECT_EQ(c.Row(r), std::string(80, ' ')) << r;
        }
    });
    s.Keys({Esc});
    s.Check([&](VirtualConsole& c) { after = Picture(c); });
    s.console().ResizeWindow(80, 24);
    s.Keys({Tab});
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(0, 76, 4), "\u250C\u2500\u2500\u2510") << c.Row(0); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(Difference(before, after), "");
}

// Closed, a window at 60 x 20, whole or noticed, leaves the view as a fresh
// drawing of it shows it, with no piece of either behind.
// The windows a case leaves open at 60 x 20.
int OpenAt60x20(const WindowCase& k) {
    Session s(k.args, 60, 20);
    s.dir().Write("a.txt", kText);
    s.Keys({PgDn});
    k.open(s, 60, 20);
    int count = 0;
    s.Check([&](VirtualConsole&) { count = s.viewer().dialog.openWindows.count; });
    s.Run();
    return count;
}

TEST(OpenWindowsSmall, ClosedAt60x20AWindowLeavesNoPieceBehind) {
    for (const WindowCase& k : kCases) {
        const int open = OpenAt60x20(k);
        if (open == 0) continue;
        Session s(k.args, 60, 20);
        s.dir().Write("a.txt", kText);
        s.Keys({PgDn});
        k.open(s, 60, 20);
        for (int i = 0; i < open; ++i) s.Keys({Esc});
        s.console().Wait(2);
        std::vector<std::string> closed, drawnAgain;
        const std::string dir = RealDir(s.dir().path());
        s.Check([&](VirtualConsole& c) { closed = Picture(c, dir); });
        // Every cell drawn anew from the state: a resize there and back.
        s.console().ResizeWindow(61, 20);
        s.console().Wait(1);
        s.console().ResizeWindow(60, 20);
        s.Check([&](VirtualConsole& c) { drawnAgain = Picture(c, dir); });
        const RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded) << k.name;
        ASSERT_FALSE(closed.empty()) << k.name;
        EXPECT_EQ(Difference(closed, drawnAgain), "") << k.name;
    }
}

TEST(OpenWindowsResize, BelowTheLeastSizeOnlyTheNoticeShowsAndKeysWait) {
    Session s({"/d", "a.txt"}, 100, 30);
    s.dir().Write("a.txt", kText);
    s.Keys({F7});
    TypeText(s, "ab");
    s.console().ResizeWindow(36, 9);
    s.Check([](VirtualConsole& c) {
        ASSERT_EQ(c.ScreenCols(), 36);
        for (int r = 0; r < 9; ++r) {
            const std::string row = c.Row(r);
            if (r == 4) EXPECT_NE(row.find("Window 36 x 9: needs 40 x 10"), std::string::npos) << row;
            else EXPECT_EQ(row, std::string(36, ' ')) << r;
        }
    });
    TypeText(s, "c");  // typed while the notice shows, taken by the dialog afterwards
    s.console().ResizeWindow(80, 24);
    s.Check([](VirtualConsole& c) {
        ASSERT_EQ(c.ScreenRows(), 24);
        // The search dialog at 80 x 24: its line on row 5 holds what was typed.
        EXPECT_EQ(c.Text(5, 11, 3), "abc") << c.Row(5);
        EXPECT_EQ(c.CursorRow(), 5);
        EXPECT_EQ(c.CursorCol(), 14);
    });
    s.Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
    EXPECT_EQ(s.viewer().dialog.openWindows.count, 0);
}

// The favourites list of /f stands on a screen with no file viewed.
TEST(OpenWindowsResize, TheStartListOfFavouritesStandsAgainWithNoFileBelow) {
    auto picture = [](Size from, bool resize, Size to) {
        Session s({"/f"}, from.cols, from.rows);
        s.dir().Write(kIniName, IniWith({{"/x/one", "one", "the first"}, {"/x/two", "two", "the second"}}));
        s.Keys({Down});
        if (resize) s.console().ResizeWindow(to.cols, to.rows);
        std::vector<std::string> p;
        s.Check([&](VirtualConsole& c) { p = Picture(c); });
        s.Run();
        return p;
    };
    EXPECT_EQ(Difference(picture({80, 25}, true, {120, 40}), picture({120, 40}, false, {})), "");
    EXPECT_EQ(Difference(picture({132, 50}, true, {80, 24}), picture({80, 24}, false, {})), "");
}

TEST(OpenWindowsResize, TheKeyCodeViewerShowsItsLastKeyAgain) {
    auto picture = [](Size from, bool resize, Size to) {
        Session s({"/k"}, from.cols, from.rows);
        s.Keys({static_cast<KeyWord>(0x1E61)});  // a
        if (resize) s.console().ResizeWindow(to.cols, to.rows);
        std::vector<std::string> p;
        s.Check([&](VirtualConsole& c) { p = Picture(c); });
        s.Run();
        return p;
    };
    EXPECT_EQ(Difference(picture({100, 30}, true, {80, 24}), picture({80, 24}, false, {})), "");
    EXPECT_EQ(Difference(picture({80, 24}, true, {120, 50}), picture({120, 50}, false, {})), "");
}

}  // namespace
}  // namespace morlanta::test
