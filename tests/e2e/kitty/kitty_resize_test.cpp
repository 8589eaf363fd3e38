// kitty's window resized under the viewer, as a user drags its border: the
// page follows from the same first line, an open search dialog stands again
// centred with its typed text, at 50 x 15 the dialog gives way to its notice,
// below 40 x 10 only the notice of the window's size shows, and the
// page comes back when the window is large enough again.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"
#include "support/utf8_columns.h"

namespace morlanta::test {
namespace {

// The text rows 1 .. rows - 2 of a screen of that many rows, from fixture line `firstLine`.
bool TextRowsStartAt(const std::vector<std::string>& rows, int screenRows, int firstLine) {
    if (static_cast<int>(rows.size()) < screenRows) return false;
    for (int r = 1; r <= screenRows - 2; ++r)
        if (rows[r] != ExpectedRow(firstLine + r - 1)) return false;
    return rows[screenRows - 1].rfind(kNormalBarStart, 0) == 0;
}

bool RowHolds(const std::vector<std::string>& rows, int row, const std::string& text) {
    return static_cast<int>(rows.size()) > row && rows[row].find(text) != std::string::npos;
}

TEST_F(KittyE2E, ResizeFollowsTheWindowWithAndWithoutADialog) {
    ASSERT_TRUE(term.Key("Next"));
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 24); }))
        << term.LastScreen();

    std::string whyNot;
    if (!term.ResizeWindow(100, 30, whyNot)) GTEST_SKIP() << whyNot;
    // Grown: 28 text rows from the same first line, the bar on the last row.
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return TextRowsStartAt(rows, 30, 24); }))
        << term.LastScreen();

    // The search dialog with typed text: on 100 x 30 its line stands at
    // row 7, column 21 (the 80 x 25 layout moved by 10 columns and 2 rows).
    ASSERT_TRUE(term.Key("F7"));
    // The first key typed replaces the text shown; the others follow.
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return RowHolds(rows, 6, "Search for"); }))
        << term.LastScreen();
    ASSERT_TRUE(term.Key("a"));
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() > 7 && ColumnOf(rows[7], "a ") == 21;
    })) << term.LastScreen();
    for (const char* k : {"b", "c"}) ASSERT_TRUE(term.Key(k));
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() > 7 && ColumnOf(rows[7], "abc") == 21;
    })) << term.LastScreen();

    // At 50 x 15 the dialog is wider than the window: its notice alone, centred.
    ASSERT_TRUE(term.ResizeWindow(50, 15, whyNot)) << whyNot;
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        if (!RowHolds(rows, 7, "The search needs ")) return false;
        for (size_t r = 0; r < rows.size(); ++r)
            if (r != 7 && !rows[r].empty()) return false;
        return true;
    })) << term.LastScreen();

    // Too small: the notice alone, centred.
    ASSERT_TRUE(term.ResizeWindow(36, 9, whyNot)) << whyNot;
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        if (!RowHolds(rows, 4, "Window 36 x 9: needs 40 x 10")) return false;
        for (size_t r = 0; r < rows.size(); ++r)
            if (r != 4 && !rows[r].empty()) return false;
        return true;
    })) << term.LastScreen();

    // Large enough again: the page from line 24, the dialog over it with the
    // text typed before, at row 5, column 11 of 80 x 24.
    ASSERT_TRUE(term.ResizeWindow(80, 24, whyNot)) << whyNot;
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return rows.size() >= 24 && ColumnOf(rows[5], "abc") == 11 && rows[1] == ExpectedRow(24) &&
               rows[23].rfind("Alt-S Match case", 0) == 0;
    })) << term.LastScreen();

    // Closed, the view below is the page of 80 x 24 from the same line.
    ASSERT_TRUE(term.Key("Escape"));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return TextRowsStartAt(rows, 24, 24); }))
        << term.LastScreen();
    ASSERT_TRUE(term.Key("F10"));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
}

}  // namespace
}  // namespace morlanta::test
