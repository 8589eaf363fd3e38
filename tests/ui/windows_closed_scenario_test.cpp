// Every menu, window and dialog of the text view, opened and closed at the
// smallest screens, gives back each cell it covered: the screen after Esc is
// the screen before it opened, the top line and the bar included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"
#include "support/view_fixtures.h"

namespace morlanta::test {
namespace {

// Copies the cells, because the console goes on drawing into its own after the snapshot is taken.
std::vector<ScreenCell> Cells(VirtualConsole& c) {
    return std::vector<ScreenCell>(c.Cells(), c.Cells() + c.ScreenCols() * c.ScreenRows());
}

// The first cell where the two screens differ, as "row r col c", or "".
std::string FirstDifference(const std::vector<ScreenCell>& a, const std::vector<ScreenCell>& b, int cols) {
    // Screens of different size are reported first, so the loop can't read past the end of the
    // shorter one.
    if (a.size() != b.size()) return "the size";
    // The index runs row by row: 165 at 80 columns is row 2, column 5.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr)
            return "row " + std::to_string(static_cast<int>(i) / cols) + " col " + std::to_string(static_cast<int>(i) % cols);
    return "";
}

TEST(WindowsClosed, GiveBackTheScreenAsItWasBefore) {
    const struct {
        const char* name;
        KeyWord open;
    } windows[] = {
        {"Tab, the position menu", keys::Tab},      {"F1, the help", keys::F1},
        {"F5, go to", keys::F5},                    {"F7, the search", keys::F7},
        {"Alt-F6, Open In", keys::AltF6},           {"Ctrl-F1, the language", keys::CtrlF1},
        {"Ctrl-F5, the palettes", keys::CtrlF5},    {"Ctrl-F6, the settings", keys::CtrlF6},
        {"Ctrl-F8, the character sets", keys::CtrlF8}, {"F11, the full path", keys::F11},
        {"F9, the favourites", keys::F9},          {"Alt-F5, the colours", keys::AltF5},
    };
    for (int rows : {24, 25}) {
        for (const auto& w : windows) {
            // A new session for each window, so cells that one fails to give back can't spoil the
            // comparison for the next.
            Session s({"a.txt"}, 80, rows);
            s.dir().Write("a.txt", NumberedLines(300));
            std::vector<ScreenCell> before, open, after;
            // Queued here and run inside Run, so the three vectors are still empty until then. The
            // waits let the view finish drawing before each snapshot.
            s.console().Wait(2).Check([&](VirtualConsole& c) { before = Cells(c); });
            s.Keys({w.open});
            s.console().Wait(2).Check([&](VirtualConsole& c) { open = Cells(c); });
            s.Keys({keys::Esc});
            s.console().Wait(2).Check([&](VirtualConsole& c) { after = Cells(c); });
            s.Run();
            const std::string what = std::string(w.name) + " at 80 x " + std::to_string(rows);
            // Had the checks not run, the empty snapshots would compare as equal and the test
            // would pass without proof.
            ASSERT_FALSE(before.empty()) << what;
            // A key that opens nothing would also leave the screen unchanged, so the window must
            // first be seen to alter it.
            EXPECT_NE(FirstDifference(before, open, 80), "") << what << ": nothing opened";
            EXPECT_EQ(FirstDifference(before, after, 80), "") << what << ":\n" << s.console().Screen();
        }
    }
}

TEST(WindowsClosed, InTheHexViewGiveBackTheScreenAsItWasBefore) {
    for (int rows : {24, 25}) {
        for (KeyWord open : {keys::F1, keys::F5}) {
            Session s({"a.txt"}, 80, rows);
            s.dir().Write("a.txt", NumberedLines(300));
            std::vector<ScreenCell> before, shown, after;
            // The switch comes before the first snapshot, so the screen to be restored is the hex
            // view and not the text view.
            s.Keys({keys::F4});
            s.console().Wait(2).Check([&](VirtualConsole& c) {
                before = Cells(c);
                // The bar offers the way back to text, which shows that the hex view is really on;
                // otherwise this would repeat the text view's test.
                EXPECT_NE(c.Row(rows - 1).find("F4 Text"), std::string::npos) << c.Row(rows - 1);
            });
            s.Keys({open});
            s.console().Wait(2).Check([&](VirtualConsole& c) { shown = Cells(c); });
            s.Keys({keys::Esc});
            s.console().Wait(2).Check([&](VirtualConsole& c) { after = Cells(c); });
            s.Run();
            EXPECT_NE(FirstDifference(before, shown, 80), "") << std::hex << open << ": nothing opened";
            // std::hex stays in force on the stream, so std::dec is needed before the rows, or 24
            // would print as 18.
            EXPECT_EQ(FirstDifference(before, after, 80), "") << std::hex << open << " at 80 x " << std::dec << rows
                                                              << ":\n" << s.console().Screen();
        }
    }
}

}  // namespace
}  // namespace morlanta::test
