/*
 * Checks the key bars on the last row cell by cell, characters and attributes, and what drawing
 * them does to the top line. A bar is made of fixed text, key names in their own attribute and
 * four-column ON/OFF indicators, and the table test builds whole expected rows from these parts.
 * Other tests fill rows with a marker letter first where they must show that a drawing left them
 * alone. The Alt and Ctrl bars look at the held modifiers when they draw, so these are set before
 * the call.
 */
#include "chrome/bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

class Bars : public ::testing::Test {
protected:
    Bars() : h(std::string(5000, 'x')) {}
    Viewer& v() { return h.v(); }
    int LastRow() { return v().view.geometry.lastRow; }
    std::string Bar() { return h.console().RowRaw(LastRow()).substr(0, 80); }
    uint8_t Attr(int col) { return h.console().AttrAt(col, LastRow()); }
    // Writes the cells directly, past the drawing routines, and counts 80 cells a row, so it suits
    // only the 80-column fixture.
    void Fill(int row, uint8_t ch) {
        ScreenCell* cells = h.console().Cells() + row * 80;
        for (int c = 0; c < 80; ++c) cells[c] = ScreenCell{ch, 0x1B};
    }
    ViewerHarness h;
};

struct BarCase {
    const char* name;
    void (*draw)(Viewer&);
    uint16_t held;
    const char* text;
    std::vector<std::pair<int, int>> keys;  // start, width
    std::vector<int> indicators;
};

// Checks text, key-name and indicator cells with every flag on, then with every flag off.
void CheckBar(const BarCase& c) {
    // A new harness for each pass keeps the row drawn with ON from standing in for the OFF row.
    for (bool on : {true, false}) {
        ViewerHarness h(std::string(100, 'x'));
        Viewer& v = h.v();
        Flag f = FlagOf(on);
        for (Flag* flag : {&v.settings.wrap, &v.settings.textFilter, &v.settings.highlight, &v.settings.wordWrap,
                           &v.settings.htmlFilter, &v.settings.tabulation, &v.settings.hlNumbers,
                           &v.settings.hlSymbols, &v.settings.hlStrings, &v.settings.hlComment,
                           &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine, &v.settings.hlControl}) {
            *flag = f;
        }
        h.console().HoldModifiers(c.held);
        c.draw(v);
        std::string expected = c.text;
        // Checked first because a text of the wrong length would shift the columns, and replace
        // throws when its start lies past the end.
        ASSERT_EQ(expected.size(), 80u) << c.name;
        // In the normal bar, the four blanks at column 16 make "F2 Wrap" read "F2 Wrap ON " or "F2
        // Wrap OFF".
        for (int col : c.indicators) expected.replace(col, 4, on ? " ON " : " OFF");
        EXPECT_EQ(h.console().RowRaw(24), expected) << c.name;
        std::vector<uint8_t> attrs(80, v.attrs.BottomAttr);
        for (auto [col, width] : c.keys) {
            for (int i = 0; i < width; ++i) attrs[col + i] = v.attrs.KeyAttr;
        }
        for (int col : c.indicators) {
            for (int i = 0; i < 4; ++i) attrs[col + i] = v.attrs.BottomModeAttr;
        }
        for (int col = 0; col < 80; ++col) EXPECT_EQ(h.console().AttrAt(col, 24), attrs[col]) << c.name << " " << col;
    }
}

TEST(BarTexts, EveryBar) {
    // The hex bar uses this list too, although it has no text at columns 9, 22 and 49: the blank
    // key places keep the key attribute.
    const std::vector<std::pair<int, int>> normalKeys = {{0, 2},  {9, 2},  {22, 2}, {31, 2},
                                                         {40, 2}, {49, 2}, {60, 2}, {72, 3}};
    const BarCase cases[] = {
        {"normal", DrawNormalBar, 0,
         "F1 Help  F2 Wrap      F3 Next  F4 Hex   F5 GoTo  F7 Search  F8 CharSet  F10 Exit", normalKeys, {16}},
        {"alt", DrawAltBar, kAltBit | kLeftAltBit,
         "F2 TxtFilter      F4 Hilight      F5 Color  F6 OpenIn  F7 WordWrap      F9 Remot",
         {{0, 2}, {18, 2}, {34, 2}, {44, 2}, {55, 2}, {72, 2}},
         {12, 28, 66}},
        {"ctrl", DrawCtrlBar, kCtrlBit | kLeftCtrlBit,
         " F2 HtmlFilter      F4 Tabulat      F5 Palet  F6 Setting  F7 Search  F8 CharSet ",
         {{1, 2}, {20, 2}, {36, 2}, {46, 2}, {58, 2}, {69, 2}},
         {14, 30}},
        {"shift", DrawShiftBar, kLeftShiftBit,
         "F1 Nmb     F2 Sym     F3 Str     F4 Com     F5 Graph     F6 Line     F7 Ctr     ",
         {{0, 2}, {11, 2}, {22, 2}, {33, 2}, {44, 2}, {57, 2}, {69, 2}},
         {6, 17, 28, 39, 52, 64, 75}},
        {"hex", DrawHexBar, 0,
         "F1 Help                        F4 Text  F5 GoTo             F8 CharSet  F10 Exit", normalKeys, {}},
        {"favorites", DrawFavoritesBar, 0,
         "F1 Help  F4 EditPath  F5 EditIdent  Ins AddCurr  Del Remove  Entr Open  Esc Exit",
         {{0, 2}, {9, 2}, {22, 2}, {36, 3}, {49, 3}, {61, 4}, {72, 3}},
         {}},
        {"blank", [](Viewer& v) { DrawBlankBar(v, BlankTop::Blank); }, 0, "", {}, {}},
    };
    for (BarCase c : cases) {
        std::string blank(80, ' ');
        // The blank text is made here, so each case is a copy that can be changed, and the string
        // lives until CheckBar has read it.
        if (std::string(c.name) == "blank") c.text = blank.c_str();
        CheckBar(c);
    }
}

TEST_F(Bars, NormalBarShowsWrapOnAndTheInformationLine) {
    DrawNormalBar(v());
    EXPECT_EQ(Bar().substr(9, 11), "F2 Wrap ON ");
    EXPECT_EQ(h.console().RowRaw(0).substr(6, 5), "a.txt");
}

TEST_F(Bars, AltBarOnEightyColumnsHasNoRemoteIndicator) {
    h.console().HoldModifiers(kAltBit | kLeftAltBit);
    DrawAltBar(v());
    // The label fills columns 72 to 79, so no cell is left for ON or OFF.
    EXPECT_EQ(Bar().substr(72), "F9 Remot");
}

TEST(BarsWide, RemoteIndicatorNeedsEightyFiveColumns) {
    struct Case {
        int cols;
        bool shown;
    };
    // The indicator follows a blank at column 80 and takes 81 to 84, so 85 columns is the first
    // width that holds it and 84 is one short.
    for (Case c : {Case{84, false}, Case{85, true}, Case{132, true}}) {
        ViewerHarness h(std::string(100, 'x'), c.cols, 25);
        h.v().view.remote = kOn;
        h.console().HoldModifiers(kAltBit | kLeftAltBit);
        DrawAltBar(h.v());
        std::string row = h.console().RowRaw(24);
        EXPECT_EQ(row.substr(72, 8), "F9 Remot");
        EXPECT_EQ(row.substr(80, 1), " ");
        if (c.shown) {
            EXPECT_EQ(row.substr(81, 4), " ON ") << c.cols;
            EXPECT_EQ(h.console().AttrAt(81, 24), h.v().attrs.BottomModeAttr);
        } else {
            EXPECT_EQ(row.substr(80), std::string(c.cols - 80, ' ')) << c.cols;
        }
        // The whole row is in the bar attribute.
        EXPECT_EQ(h.console().AttrAt(c.cols - 1, 24), c.shown && c.cols == 85 ? h.v().attrs.BottomModeAttr
                                                                               : h.v().attrs.BottomAttr);
    }
}

TEST_F(Bars, AltAndCtrlBarsNeedTheirKeyStillHeld) {
    Fill(24, 't');
    DrawAltBar(v());
    DrawCtrlBar(v());
    EXPECT_EQ(Bar(), std::string(80, 't'));
    // Shift held does not count as Alt or Ctrl.
    h.console().HoldModifiers(kLeftShiftBit);
    DrawAltBar(v());
    DrawCtrlBar(v());
    EXPECT_EQ(Bar(), std::string(80, 't'));
}

TEST_F(Bars, TextBarsDrawNothingInFullScreen) {
    v().view.fullScreen = true;
    Fill(0, 't');
    Fill(24, 't');
    DrawNormalBar(v());
    DrawShiftBar(v());
    h.console().HoldModifiers(kAltBit | kLeftAltBit);
    DrawAltBar(v());
    EXPECT_EQ(Bar(), std::string(80, 't'));
    EXPECT_EQ(h.console().RowRaw(0), std::string(80, 't'));
}

TEST_F(Bars, FullScreenCtrlShowsOnlyThePercentage) {
    v().view.fullScreen = true;
    v().view.topPos = 2500;
    Fill(0, 't');
    Fill(24, 't');
    h.console().HoldModifiers(kCtrlBit | kLeftCtrlBit);
    DrawCtrlBar(v());
    EXPECT_EQ(Bar(), std::string(80, 't'));
    // The top is at 2500 of 5000 bytes, which gives 50%. The four characters cover columns 76 to
    // 79 and leave the marker before them.
    EXPECT_EQ(h.console().RowRaw(0), std::string(76, 't') + " 50%");
}

TEST_F(Bars, CtrlBarWithBothCtrlsLeavesTheTopLine) {
    Fill(0, 't');
    // With both Ctrl keys down the bar appears but the top line stays; with the left one alone
    // that line is redrawn.
    h.console().HoldModifiers(kCtrlBit | kLeftCtrlBit | kRightCtrlBit);
    DrawCtrlBar(v());
    EXPECT_EQ(Bar().substr(0, 5), " F2 H");
    EXPECT_EQ(h.console().RowRaw(0), std::string(80, 't'));
    h.console().HoldModifiers(kCtrlBit | kLeftCtrlBit);
    DrawCtrlBar(v());
    EXPECT_NE(h.console().RowRaw(0), std::string(80, 't'));
}

TEST_F(Bars, SampleBarIgnoresFullScreenAndLeavesTheTopLine) {
    v().view.fullScreen = true;
    Fill(0, 't');
    DrawSampleBar(v());
    EXPECT_EQ(Bar().substr(0, 7), "F1 Help");
    EXPECT_EQ(h.console().RowRaw(0), std::string(80, 't'));
    // The bar shows in spite of full screen, and the mode must still be on afterwards.
    EXPECT_TRUE(v().view.fullScreen);
}

TEST_F(Bars, HexBarDrawsTheHexTopLine) {
    v().view.hexMode = true;
    DrawHexBar(v());
    // The name starts at column 2 here, at column 6 in the information line of the normal bar.
    EXPECT_EQ(h.console().RowRaw(0).substr(0, 8), "  a.txt ");
}

TEST_F(Bars, BlankBarWithBlankTopLine) {
    Fill(0, 't');
    DrawBlankBar(v(), BlankTop::Blank);
    EXPECT_EQ(h.console().RowRaw(0), std::string(80, ' '));
    EXPECT_EQ(h.console().AttrAt(10, 0), v().attrs.TopAttr);
}

TEST_F(Bars, PointerIsShownAfterDrawing) {
    // Hidden first, so a visible pointer afterwards comes from the drawing.
    h.console().MouseHide();
    DrawNormalBar(v());
    EXPECT_TRUE(h.console().MouseVisible());
}

}  // namespace
}  // namespace morlanta::test
