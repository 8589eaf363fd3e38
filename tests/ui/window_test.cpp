/*
 * Draws warning boxes, plain windows and list windows on a virtual console and compares single
 * cells, character and attribute, with what they must show. A test sets up the viewer's dialog
 * state, queues keys, mouse events and checks on the console, then calls the box, which takes the
 * script as its input. The script has to be queued first because the box returns only once a
 * choice or Esc ends it; queued checks see the box while it is open, and later assertions read the
 * picture it leaves. The selection, layout and click state live in the viewer, so they carry from
 * one call to the next within a test.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"
#include "ui/cell_output.h"

namespace morlanta::test {
namespace {

using namespace keys;

// A screen of 'x' in white on blue, so that fills, borders and shadows show.
class Windows : public ::testing::Test {
protected:
    // PutRun takes no attribute, so the current one has to be set before the rows are filled.
    Windows() : h("text\n") {
        v().out.currentAttr = 0x1F;
        for (int r = 0; r < 25; ++r) PutRun(v(), 0, r, 'x', 80);
    }
    Viewer& v() { return h.v(); }
    VirtualConsole& con() { return h.console(); }
    // Column first, then row, whereas the console's Text takes the row first, then the column and
    // the length.
    uint8_t Ch(int col, int row) { return con().CharAt(col, row); }
    uint8_t At(int col, int row) { return con().AttrAt(col, row); }
    // googletest builds a new fixture for each test, so a selection or window left by one test
    // can't reach the next.
    ViewerHarness h;
};

// The warning box for an 11-character message on 80 x 25: 30 x 7 at (25, 9),
// buttons on row 13 from column 30 (Ignore) and 42 (Edit).
constexpr int kL = 25, kT = 9, kW = 30, kH = 7;

TEST_F(Windows, WarningBoxFrameCaptionMessageAndShadow) {
    con().Key(Enter);
    EXPECT_TRUE(WarningBox(v(), "Cannot open"));
    // Double border in the border attribute of scheme 5 (cyan-bright on brown).
    EXPECT_EQ(Ch(kL, kT), 0xC9);
    EXPECT_EQ(Ch(kL + kW - 1, kT), 0xBB);
    EXPECT_EQ(Ch(kL, kT + kH - 1), 0xC8);
    EXPECT_EQ(Ch(kL + kW - 1, kT + kH - 1), 0xBC);
    EXPECT_EQ(Ch(kL + 1, kT), 0xCD);
    EXPECT_EQ(Ch(kL, kT + 3), 0xBA);
    EXPECT_EQ(At(kL, kT), 0x6B);
    // Caption centred in the top border, in the text attribute.
    EXPECT_EQ(con().Text(kT, 35, 9), " Warning ");
    // Nine characters in 30 columns: (30 - 9) / 2 = 10 rounded down, so the caption starts at 25 +
    // 10 = 35. For the message below, (30 - 11) / 2 = 9 gives column 34.
    EXPECT_EQ(At(35, kT), 0x6E);
    // The message centred on row 2 in the line attribute; the fill is blank.
    EXPECT_EQ(con().Text(kT + 2, 34, 11), "Cannot open");
    EXPECT_EQ(At(34, kT + 2), 0x6F);
    EXPECT_EQ(Ch(kL + 1, kT + 1), ' ');
    EXPECT_EQ(At(kL + 1, kT + 1), 0x6E);
    // Shadow: the row under from left + 2, the two columns right from top + 1.
    EXPECT_EQ(Ch(kL + 2, kT + kH), 'x');
    // The shadow keeps the 'x' beneath it and changes just the attribute, here on row 9 + 7 = 16.
    EXPECT_EQ(At(kL + 2, kT + kH), 0x07);
    EXPECT_EQ(At(kL + kW + 1, kT + kH), 0x07);
    // The cells next to the shadow keep 0x1F: column 26 lies before its start, row 9 above it, and
    // column 57 past its two columns, 55 and 56.
    EXPECT_EQ(At(kL + 1, kT + kH), 0x1F);
    EXPECT_EQ(At(kL + kW, kT + 1), 0x07);
    EXPECT_EQ(At(kL + kW + 1, kT + kH - 1), 0x07);
    EXPECT_EQ(At(kL + kW, kT), 0x1F);
    EXPECT_EQ(At(kL + kW + 2, kT + 1), 0x1F);
}

TEST_F(Windows, ButtonsStandOnRowFourWithTheirShadowOnRowFive) {
    v().dialog.selectedButton = 0;
    con().Key(Enter);
    WarningBox(v(), "Cannot open");
    const int row = kT + 4;
    EXPECT_EQ(v().dialog.layout.row, row);
    // Two buttons of 8 cells with a gap of 4 make 20, so the row starts at 25 + (30 - 20) / 2 = 30
    // and Edit at 30 + 8 + 4 = 42. The layout holds screen positions, not offsets in the window.
    EXPECT_EQ(v().dialog.layout.start[0], 30);
    EXPECT_EQ(v().dialog.layout.start[1], 42);
    EXPECT_EQ(con().Text(row, 30, 8), " Ignore ");
    EXPECT_EQ(con().Text(row, 42, 8), "  Edit  ");
    EXPECT_EQ(At(30, row), 0xB0);  // selected
    EXPECT_EQ(At(42, row), 0x30);  // not selected
    // The shadow of each button: a half block right of it, upper halves under it.
    EXPECT_EQ(Ch(38, row), 0xDC);
    EXPECT_EQ(At(38, row), 0x60);
    // The lower shadow is shifted one cell right of the button, so column 30 stays blank and the
    // half blocks run from 31 to 38.
    EXPECT_EQ(Ch(30, row + 1), ' ');
    for (int c = 31; c <= 38; ++c) EXPECT_EQ(Ch(c, row + 1), 0xDF) << c;
    EXPECT_EQ(At(31, row + 1), 0x60);
    EXPECT_EQ(Ch(50, row), 0xDC);
}

TEST_F(Windows, YesNoRowIsCentredInItsWindow) {
    WindowSpec& w = v().dialog.window;
    w = WindowSpec{};
    w.left = 10;
    w.top = 4;
    w.width = 40;
    w.height = 7;
    w.scheme = 4;
    w.hasButtons = true;
    w.buttons = &kYesNoButtons;
    v().dialog.selectedButton = 1;
    OpenWindow(v());
    // The labels are 9 and 8 cells wide with 5 between them: 9 + 5 + 8 = 22. The row then starts
    // at column 19 and No at 19 + 9 + 5 = 33.
    EXPECT_EQ(v().dialog.layout.total, 22);
    EXPECT_EQ(v().dialog.layout.start[0], 10 + (40 - 22) / 2);
    EXPECT_EQ(con().Text(8, 19, 9), " [ Yes ] ");
    EXPECT_EQ(con().Text(8, 33, 8), " [ No ] ");
    EXPECT_EQ(At(19, 8), 0xF0);  // scheme 4: button black on white
    EXPECT_EQ(At(33, 8), 0xE0);  // selected: black on yellow
    EXPECT_EQ(Ch(10, 4), 0xDA);  // the frame starts single
    EXPECT_EQ(At(10, 4), 0x1B);
    EXPECT_EQ(At(11, 5), 0x1E);
}

TEST_F(Windows, SchemeOutsideTwoToSixAndDefaultFlagDrawScheme1) {
    // 0 and 7 fall outside the range on either side; 3 is a valid scheme that the flag overrides.
    for (auto [scheme, useDefault] : {std::pair<int, bool>{0, false}, {7, false}, {3, true}}) {
        WindowSpec& w = v().dialog.window;
        w = WindowSpec{};
        w.left = 0, w.top = 1, w.width = 12, w.height = 5;
        w.scheme = static_cast<uint8_t>(scheme);
        w.useDefaultScheme = useDefault;
        OpenWindow(v());
        EXPECT_EQ(At(0, 1), 0x7F) << scheme;
        EXPECT_EQ(At(1, 2), 0x70) << scheme;
    }
}

TEST_F(Windows, CaptionLongerThanTheWindowIsNotDrawnAndShiftMovesIt) {
    WindowSpec& w = v().dialog.window;
    w = WindowSpec{};
    w.left = 0, w.top = 0, w.width = 8, w.height = 4;
    w.hasCaption = true;
    w.caption = " Too long ";
    OpenWindow(v());
    // The caption's 10 characters don't fit in 8 columns, so the top border stays whole instead of
    // showing a cut caption.
    EXPECT_EQ(con().Text(0, 0, 8), "┌──────┐");
    w.caption = " Ok ";
    // Centred, the four characters would start at (8 - 4) / 2 = 2; the shift moves them to column
    // 3.
    w.captionShift = 1;
    OpenWindow(v());
    EXPECT_EQ(con().Text(0, 0, 8), "┌── Ok ┐");
    w.lineText = "123456789";
    w.lineRow = 1;
    // Nine characters in a window of 8 columns are refused and the caller is told so; the two
    // characters below fit and start at column (8 - 2) / 2 = 3.
    EXPECT_FALSE(DrawCentredLine(v()));
    EXPECT_TRUE(DrawCentredLineAt(v(), 2, "ab"));
    EXPECT_EQ(con().Text(2, 0, 8), "│  ab  │");
    DrawSeparatorAt(v(), 1);
    EXPECT_EQ(con().Text(1, 0, 8), "│──────│");
}

TEST_F(Windows, CentredWindowStoresItsPlace) {
    con().SetScreenSize(132, 43);
    WindowSpec& w = v().dialog.window;
    w = WindowSpec{};
    w.centred = true;
    w.width = 31, w.height = 8;
    OpenWindow(v());
    // The computed place is written back into the spec, which w refers to: 101 / 2 gives 50 and 35
    // / 2 gives 17, both rounded down.
    EXPECT_EQ(w.left, (132 - 31) / 2);
    EXPECT_EQ(w.top, (43 - 8) / 2);
}

TEST_F(Windows, AShadowPastTheRightEdgeIsCutOff) {
    WindowSpec& w = v().dialog.window;
    w = WindowSpec{};
    // The right border takes column 79 and the bottom one row 24, so the whole shadow would fall
    // off the screen.
    w.left = 70, w.top = 20, w.width = 10, w.height = 5;
    w.shadow = true;
    OpenWindow(v());
    EXPECT_EQ(Ch(79, 20), 0xBF);
    // Cells are stored row after row, so an unclipped column 80 of row 21 would land on column 0
    // of row 22.
    EXPECT_EQ(At(0, 21), 0x1F);  // nothing wrapped round to the next row
    EXPECT_EQ(At(0, 22), 0x1F);
}

TEST_F(Windows, GrayArrowsMoveTheSelectionRoundAndEnterChooses) {
    struct Case {
        uint8_t start;
        std::vector<KeyWord> keys;
        bool chosen;
        uint8_t result;
    };
    // With two buttons either arrow wraps to the other one. A start of 3 is beyond both, yet the
    // arrows bring it back to a real button.
    const Case cases[] = {
        {0, {Right, Enter}, true, 1},
        {0, {Left, Enter}, true, 1},
        {1, {Right, Enter}, true, 0},
        {0, {Esc}, false, 0},
        {0, {0x4D00, 0x4B00, 'q', Enter}, true, 0},  // keypad arrows and letters do nothing
        {1, {0xE00D}, true, 1},                       // the keypad's Enter chooses too
        {3, {Right, Enter}, true, 0},                 // an index left by a bigger box
        {3, {Left, Left, Enter}, true, 1},
    };
    for (const Case& c : cases) {
        v().dialog.selectedButton = c.start;
        for (KeyWord k : c.keys) con().Key(k);
        bool ignore = WarningBox(v(), "Cannot open");
        // True means Ignore was chosen; Edit and Esc both return false, so the stored index is
        // compared as well when a button was chosen.
        EXPECT_EQ(ignore, c.chosen && c.result == 0) << int(c.start);
        if (c.chosen) {
            EXPECT_EQ(v().dialog.selectedButton, c.result) << int(c.start);
        }
    }
}

TEST_F(Windows, AnIndexBeyondTheRowShowsNoButtonSelected) {
    v().dialog.selectedButton = 3;
    // Runs while the box is open, before the Enter queued below: neither button has the selected
    // attribute 0xB0.
    con().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.AttrAt(30, 13), 0x30);
        EXPECT_EQ(c.AttrAt(42, 13), 0x30);
    });
    con().Key(Enter);
    EXPECT_FALSE(WarningBox(v(), "Cannot open"));  // every index but 0 is Edit
}

TEST_F(Windows, TheNextBoxOpensWithTheButtonTheLastOneLeft) {
    v().dialog.selectedButton = 0;
    // The first box uses up these two keys, so the check queued after it runs in the second box
    // and finds Edit still selected.
    con().Keys({Right, Enter});
    EXPECT_FALSE(WarningBox(v(), "Cannot open"));
    con().Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(42, 13), 0xB0); });
    con().Key(Esc);
    WarningBox(v(), "Cannot open");
}

TEST_F(Windows, MouseHoverPressAndReleaseOnAButtonChoosesIt) {
    v().startup.mousePresent = true;
    // Starting on Edit makes the hover the sole reason for Ignore to turn 0xB0.
    v().dialog.selectedButton = 1;
    con().MoveMouse(33, 13);  // over Ignore: the hover selects it
    con().Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(30, 13), 0xB0); });
    con().MouseDown(kMouseLeft);
    con().Check([](VirtualConsole& c) {
        // Pushed: the text one column right, in the pushed attribute, no shadow.
        EXPECT_EQ(c.Text(13, 31, 8), " Ignore ");
        // The pushed text covers columns 31 to 38, taking the place of the half block at 38.
        EXPECT_EQ(c.AttrAt(31, 13), 0xB5);
        EXPECT_EQ(c.CharAt(30, 13), ' ');
        EXPECT_EQ(c.CharAt(33, 14), ' ');
    });
    con().MouseUp();
    EXPECT_TRUE(WarningBox(v(), "Cannot open"));
    EXPECT_EQ(v().dialog.selectedButton, 0);
    // 0xFF stands for no button held down; the release has to restore it.
    EXPECT_EQ(v().dialog.pressedButton, 0xFF);
}

TEST_F(Windows, TheShadowCellAfterAButtonBelongsToIt) {
    v().startup.mousePresent = true;
    v().dialog.selectedButton = 0;
    // Edit covers columns 42 to 49, so 50 is its shadow. The selection starts on Ignore, so a
    // result of 1 comes from the click.
    con().MoveMouse(50, 13);  // the half block right of Edit
    con().MouseDown(kMouseLeft);
    con().MouseUp();
    EXPECT_FALSE(WarningBox(v(), "Cannot open"));
    EXPECT_EQ(v().dialog.selectedButton, 1);
}

TEST_F(Windows, DraggingOffTheButtonBeforeReleaseChoosesNothing) {
    v().startup.mousePresent = true;
    v().dialog.selectedButton = 0;
    con().MoveMouse(33, 13);
    con().MouseDown(kMouseLeft);
    con().MoveMouse(5, 20);
    con().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(13, 30, 8), " Ignore ");  // sprung back
        EXPECT_EQ(c.AttrAt(30, 13), 0xB0);
    });
    con().MouseUp();
    con().Check([](VirtualConsole& c) { EXPECT_EQ(c.CharAt(38, 13), 0xDC); });
    // The release chose nothing, so the box is still waiting and needs Esc to end.
    con().Key(Esc);
    EXPECT_FALSE(WarningBox(v(), "Cannot open"));
    EXPECT_EQ(v().dialog.pressedButton, 0xFF);
}

TEST_F(Windows, APressOffTheButtonsDoesNothing) {
    v().startup.mousePresent = true;
    v().dialog.selectedButton = 0;
    // Inside the box but on the message row. The later release over Ignore must not choose it,
    // since the press began elsewhere.
    con().MoveMouse(27, 11);
    con().MouseDown(kMouseLeft);
    con().MoveMouse(33, 13);
    con().MouseUp();
    con().MoveMouse(5, 20);
    con().Key(Esc);
    EXPECT_FALSE(WarningBox(v(), "Cannot open"));
}

TEST_F(Windows, ClickTestsCountTheShadowRowAndColumnAsInside) {
    v().startup.mousePresent = true;
    // Columns 10 to 29 and rows 5 to 10; the shadow extends the inside to column 30 and row 11, so
    // 31 and 12 are the first outside.
    ClickRect r{10, 5, 20, 6};
    struct Case {
        int col, row;
        uint8_t button;
        bool outside, left, right;
    };
    const Case cases[] = {
        {10, 5, kMouseLeft, false, true, false},  {30, 11, kMouseLeft, false, true, false},
        {31, 11, kMouseLeft, true, false, false}, {30, 12, kMouseRight, true, false, false},
        {9, 8, kMouseLeft, true, false, false},   {20, 4, kMouseRight, true, false, false},
        {20, 8, kMouseRight, false, false, true},
    };
    for (const Case& c : cases) {
        con().MoveMouse(c.col, c.row);
        con().MouseDown(c.button);
        con().MouseUp();
        while (!con().Mouse().buttons) con().Advance();
        // ReadClick stores the click that the three tests below look at, so they mean nothing if
        // it fails.
        ASSERT_TRUE(ReadClick(v()));
        EXPECT_EQ(ClickOutside(v(), r), c.outside) << c.col << "," << c.row;
        EXPECT_EQ(LeftClickInside(v(), r), c.left) << c.col << "," << c.row;
        EXPECT_EQ(RightClickInside(v(), r), c.right) << c.col << "," << c.row;
    }
}

TEST_F(Windows, AReleaseOnAnotherCellIsNoClick) {
    v().startup.mousePresent = true;
    con().MoveMouse(10, 10);
    con().MouseDown(kMouseLeft);
    con().MoveMouse(11, 10);
    con().MouseUp();
    while (!con().Mouse().buttons) con().Advance();
    EXPECT_FALSE(ReadClick(v()));
    // Both cells lie far outside this rectangle, so the answer is false just because no click was
    // recorded.
    EXPECT_FALSE(ClickOutside(v(), ClickRect{0, 0, 1, 1}));
}

TEST_F(Windows, NoClickWithoutAMouseDriver) {
    v().startup.mousePresent = false;
    // A click left over from earlier must be cleared even when there is no mouse to read.
    v().dialog.click.happened = true;
    EXPECT_FALSE(ReadClick(v()));
    EXPECT_FALSE(v().dialog.click.happened);
}

TEST_F(Windows, ListWindowDrawsLinesBarAndTitle) {
    // The lines are packed without separators, each padded with blanks to the width of 6.
    static const char lines[] = "alpha beta  gamma ";
    const ListRecord list{3, 6, lines};
    OpenListWindow(v(), list, 4, 2, 1);
    EXPECT_EQ(con().Text(2, 4, 8), "┌──────┐");
    EXPECT_EQ(con().Text(3, 4, 8), "│alpha │");
    EXPECT_EQ(con().Text(4, 4, 8), "│beta  │");
    EXPECT_EQ(con().Text(5, 4, 8), "│gamma │");
    EXPECT_EQ(con().Text(6, 4, 8), "└──────┘");
    EXPECT_EQ(At(4, 2), kListBorderAttr);
    EXPECT_EQ(At(5, 3), kListTextAttr);
    EXPECT_EQ(At(5, 4), kListBarAttr);
    // The bar spans the full width, columns 5 to 10, padding included.
    EXPECT_EQ(At(10, 4), kListBarAttr);
    EXPECT_EQ(At(12, 4), 0x1F);  // no shadow
    EXPECT_TRUE(DrawListTitle(v(), "ab", 1));
    EXPECT_EQ(con().Text(2, 4, 8), "┌──ab──┐");  // 4 + (6 - 2) / 2 + 1
    EXPECT_EQ(At(8, 2), kListTitleAttr);
    EXPECT_FALSE(DrawListTitle(v(), "toolong", 0));
    // ListHit gets no list and relies on the one opened last. It returns the line counted from 0,
    // or -1 on the border: column 11, row 6 and column 4 below.
    EXPECT_EQ(ListHit(v(), 5, 3), 0);
    EXPECT_EQ(ListHit(v(), 10, 5), 2);
    EXPECT_EQ(ListHit(v(), 11, 5), -1);
    EXPECT_EQ(ListHit(v(), 5, 6), -1);
    EXPECT_EQ(ListHit(v(), 4, 3), -1);
}

}  // namespace
}  // namespace morlanta::test
