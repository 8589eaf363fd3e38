// The mouse areas of the information line: the tab, tab-size, charset and
// column fields change what the line then shows; nothing in the hex view.
#include "startup/top_line_click.h"

#include <gtest/gtest.h>

#include <string>

#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// The framework builds a new fixture for each test, so settings changed in one test do not reach
// the next. Inside a test the case loops have to reset the fields themselves.
class TopLineClicks : public ::testing::Test {
protected:
    TopLineClicks() : h(std::string(5000, 'x')) {}
    Viewer& v() { return h.v(); }
    std::string Cells(int col, int n) { return h.console().RowRaw(0).substr(col, n); }
    ViewerHarness h;
};

TEST_F(TopLineClicks, ClicksOnTheTabAndCharsetFields) {
    struct Case {
        int col;
        bool tabsOn;
        bool right;
        bool tabToggled;
        uint8_t charsetAfter;
    };
    // The cases probe the edges of the fields. With tabulation on, columns 57 and 63 toggle it but
    // 56 and 64 do not; with it off, 72 still toggles and 73 does not. Columns 39 and 44 change
    // the charset, 38 and 45 leave it.
    const Case cases[] = {
        {57, true, false, true, 0},  {63, true, true, true, 0},    {64, true, false, false, 0},
        {68, true, false, false, 0}, {68, false, false, true, 0},  {72, false, true, true, 0},
        {73, false, false, false, 0}, {39, true, false, false, 1}, {44, true, false, false, 1},
        {45, true, false, false, 0}, {38, true, false, false, 0},  {56, true, false, false, 0},
    };
    for (const Case& c : cases) {
        v().settings.tabulation = FlagOf(c.tabsOn);
        v().settings.charset = 0;
        TopLineClick(v(), c.col, c.right);
        // The inequality acts as an exclusive or: on and toggled expects off, off and toggled
        // expects on.
        EXPECT_EQ(v().settings.tabulation, FlagOf(c.tabsOn != c.tabToggled)) << "column " << c.col;
        EXPECT_EQ(v().settings.charset, c.charsetAfter) << "column " << c.col;
    }
}

TEST_F(TopLineClicks, ClicksDoNothingInTheHexView) {
    v().view.hexMode = true;
    // Columns 60 and 40 lie inside the tab and charset fields of the text view, so unchanged
    // settings show that the hex view ignores them.
    TopLineClick(v(), 60, false);
    TopLineClick(v(), 40, false);
    EXPECT_EQ(v().settings.tabulation, kOn);
    EXPECT_EQ(v().settings.charset, 0);
}

TEST_F(TopLineClicks, ClicksOnTheTabSizeAndColumnFields) {
    struct Case {
        int col;
        bool right;
        int tabSize;  // after the click, from 8
        int column;   // after the click, from 5
    };
    const Case cases[] = {
        {67, false, 9, 5}, {69, true, 9, 5},  {70, false, 8, 5}, {71, false, 7, 5}, {73, true, 7, 5},
        {45, false, 8, 4}, {54, false, 8, 4}, {50, true, 8, 6},  {55, false, 8, 5}, {74, false, 8, 5},
    };
    for (const Case& c : cases) {
        v().settings.wrap = kOff;
        v().settings.tabSize = 8;
        v().view.columnOffset = 5;
        TopLineClick(v(), c.col, c.right);
        EXPECT_EQ(v().settings.tabSize, c.tabSize) << "column " << c.col;
        EXPECT_EQ(v().view.columnOffset, c.column) << "column " << c.col;
    }
    // The information line follows the change.
    TopLineClick(v(), 68, false);
    // The last case leaves the tab size at 8, so the click on column 68 raises it to 9, shown
    // right-aligned in two cells.
    EXPECT_EQ(Cells(65, 2), " 9");
}

}  // namespace
}  // namespace morlanta::test
