// The window resized while viewing: the screen equals a fresh start at the
// new size from the same first line; a window too small shows only a notice
// and keys wait until it is large enough.
#include "startup/window_resize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_picture.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

std::vector<std::string> FreshPicture(const std::string& text, int cols, int rows, int first, const std::vector<KeyWord>& before) {
    Session s({"/d", "a.txt"}, cols, rows);
    s.dir().Write("a.txt", text);
    for (KeyWord key : before) s.Keys({key});
    for (int i = 1; i < first; ++i) s.Keys({Down});
    std::vector<std::string> picture;
    s.Check([&](VirtualConsole& c) { picture = ScreenPicture(c); });
    s.Run();
    return picture;
}

// The want fields differ from the to fields only where the window is larger than the screen the
// viewer will use: 400 x 150 is expected to give 300 x 100.
struct ResizeCase {
    int fromCols, fromRows, toCols, toRows, wantCols, wantRows;
};

TEST(WindowResize, ScreenEqualsAFreshStartFromTheSameLine) {
    const ResizeCase cases[] = {
        {100, 30, 80, 24, 80, 24},   {80, 24, 300, 100, 300, 100}, {100, 30, 132, 64, 132, 64},
        {132, 64, 80, 25, 80, 25},   {80, 25, 400, 150, 300, 100}, {300, 100, 100, 30, 100, 30},
    };
    const std::string text = NumberedLines(1000);
    for (const ResizeCase& k : cases) {
        for (bool remote : {false, true}) {
            // AltF9 takes away the top line and the bar, so the text then starts in row 0 instead
            // of row 1 and fills every row.
            const std::vector<KeyWord> before = remote ? std::vector<KeyWord>{AltF9} : std::vector<KeyWord>{};
            Session s({"/d", "a.txt"}, k.fromCols, k.fromRows);
            s.dir().Write("a.txt", text);
            for (KeyWord key : before) s.Keys({key});
            s.Keys({PgDn});
            int first = 0;
            s.Check([&](VirtualConsole& c) {
                const std::string top = c.Row(remote ? 0 : 1);
                // A failed ASSERT leaves only this lambda, not the test. `first` then stays 0,
                // which the ASSERT_GT after Run catches.
                ASSERT_EQ(top.substr(0, 5), "line ");
                first = std::stoi(top.substr(5));
            });
            s.console().ResizeWindow(k.toCols, k.toRows);
            std::vector<std::string> picture;
            s.Check([&](VirtualConsole& c) {
                EXPECT_EQ(c.ScreenCols(), k.wantCols);
                EXPECT_EQ(c.ScreenRows(), k.wantRows);
                picture = ScreenPicture(c);
            });
            RunResult r = s.Run();
            ASSERT_TRUE(r.scriptEnded);
            ASSERT_GT(first, 1);
            const std::string label = std::to_string(k.fromCols) + "x" + std::to_string(k.fromRows) + " to " +
                                      std::to_string(k.toCols) + "x" + std::to_string(k.toRows) +
                                      (remote ? " remote" : "");
            // The fresh session gets the requested size, not the wanted one, so for 400 x 150 both
            // sessions have to limit the screen by themselves.
            EXPECT_EQ(Difference(picture, FreshPicture(text, k.toCols, k.toRows, first, before)), "") << label;
            EXPECT_EQ(s.viewer().view.geometry.textRows, remote ? k.wantRows : k.wantRows - 2) << label;
        }
    }
}

TEST(WindowResize, HexViewEqualsAFreshStartFromTheSameLine) {
    const std::string text = NumberedLines(1000);
    // With `resize` the keys are pressed at the old size and the window changes afterwards;
    // without it the session has the final size from the start and the last two arguments go
    // unused.
    auto picture = [&](int cols, int rows, bool resize, int toCols, int toRows) {
        Session s({"/d", "a.txt"}, cols, rows);
        s.dir().Write("a.txt", text);
        s.Keys({F4, Down, Down, Down, Down, Down});
        if (resize) s.console().ResizeWindow(toCols, toRows);
        std::vector<std::string> p;
        s.Check([&](VirtualConsole& c) {
            EXPECT_TRUE(s.viewer().view.hexMode);
            p = ScreenPicture(c);
        });
        s.Run();
        return p;
    };
    const struct {
        int fromCols, fromRows, toCols, toRows;
    } cases[] = {{80, 25, 80, 24}, {80, 24, 132, 64}, {132, 64, 100, 30}};
    for (auto k : cases) {
        EXPECT_EQ(Difference(picture(k.fromCols, k.fromRows, true, k.toCols, k.toRows),
                             picture(k.toCols, k.toRows, false, 0, 0)),
                  "")
            << k.toCols << "x" << k.toRows;
    }
}

TEST(WindowResize, PgDnAfterAResizeMovesByTheNewTextRows) {
    Session s({"/d", "a.txt"}, 80, 25);
    s.dir().Write("a.txt", NumberedLines(500));
    s.console().ResizeWindow(120, 40);
    s.Keys({PgDn});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 8), "line 39 ");
        EXPECT_EQ(c.Text(39, 0, 7), "F1 Help");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

TEST(WindowResize, TooSmallShowsOnlyTheNoticeAndKeysWait) {
    Session s({"/d", "a.txt"}, 80, 25);
    s.dir().Write("a.txt", NumberedLines(500));
    s.console().ResizeWindow(30, 8);
    s.Check([](VirtualConsole& c) {
        ASSERT_EQ(c.ScreenCols(), 30);
        ASSERT_EQ(c.ScreenRows(), 8);
        const std::string notice = "Window 30 x 8: needs 40 x 10";  // 28 cells, centred
        // The notice stands in row 8 / 2 = 4, and its 28 cells leave one blank on each side of a
        // 30-column row. All other rows must be blank, with nothing left of the earlier page.
        for (int r = 0; r < 8; ++r) {
            const std::string want = r == 4 ? " " + notice + " " : std::string(30, ' ');
            EXPECT_EQ(c.Row(r), want) << r;
        }
    });
    // Enough rows but one column short: either dimension alone brings up the notice, here in row
    // 30 / 2 = 15.
    s.console().ResizeWindow(39, 30);
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(15).find("Window 39 x 30: needs 40 x 10"), std::string::npos) << c.Row(15); });
    s.Keys({PgDn});
    // Now the width suffices and one row is missing, so the waiting PgDn must still not act. The
    // next size, 40 x 10, is the smallest that is accepted.
    s.console().ResizeWindow(40, 9);
    s.console().ResizeWindow(40, 10);
    s.Check([](VirtualConsole& c) {
        // The key typed while the window was too small acts on the page of 40 x 10.
        EXPECT_EQ(c.ScreenRows(), 10);
        EXPECT_EQ(c.Text(1, 0, 8), "line 9  ");
        EXPECT_EQ(c.Text(8, 0, 8), "line 16 ");
        EXPECT_EQ(c.Text(9, 0, 7), "F1 Help");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

// Three forms of 28, 17 and 10 characters are tried from the longest. A limit of 27 takes the
// second, 16 is one too few for it and takes the third, and 6 cuts the third short, as no shorter
// form is left.
TEST(WindowResize, TheNoticeTakesAShorterFormWhereItDoesNotFit) {
    const struct {
        int maxLength;
        const char* want;
    } cases[] = {
        {80, "Window 12 x 5: needs 40 x 10"},
        {28, "Window 12 x 5: needs 40 x 10"},
        {27, "12x5: needs 40x10"},
        {16, "12x5<40x10"},
        {6, "12x5<4"},
        {0, ""},
    };
    for (auto k : cases) {
        char out[64];
        int n = TooSmallNotice(12, 5, LeastWindow{40, 10}, out, k.maxLength);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), k.want) << k.maxLength;
    }
}

}  // namespace
}  // namespace morlanta::test
