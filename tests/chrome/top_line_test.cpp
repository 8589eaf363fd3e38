/*
 * Draws the viewer's top line on a virtual console and compares row 0 with the expected characters
 * and colours, column by column. Tests set the size, position, settings or held modifiers straight
 * in the viewer, call a draw function and read the row back; a change shows only after another
 * draw. DrawInfoLine and DrawHexInfoLine are called for the content of one line, while DrawTopLine
 * and DrawHexTopLine also choose by the held modifiers which line to show, or whether to leave the
 * row alone. Several tests first fill the row with a letter, so that untouched cells can be told
 * from redrawn ones.
 */
#include "chrome/top_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "files/charsets.h"
#include "files/file_window.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

// This is the vertical line of CP 866 as a single byte, the form in which RowRaw returns the
// cells.
constexpr char kBar = '\xB3';

class TopLine : public ::testing::Test {
protected:
    // The defaults serve the tests that use the fixture as it is: 5,000 bytes seen from position
    // 0, so the size reads "5,000 bytes" and the percentage 0%.
    explicit TopLine(const std::string& content = std::string(5000, 'x'), const std::string& name = "a.txt")
        : h(content, 80, 25, name) {}
    Viewer& v() { return h.v(); }
    std::string Raw() { return h.console().RowRaw(0); }
    std::string Cells(int col, int n) { return Raw().substr(col, n); }
    uint8_t Attr(int col) { return h.console().AttrAt(col, 0); }
    // Checks n cells of row 0 from col on. EXPECT lets the loop go on after a mismatch, so a
    // failure names every wrong column.
    void ExpectAttr(int col, int n, uint8_t attr) {
        for (int c = col; c < col + n; ++c) EXPECT_EQ(Attr(c), attr) << "column " << c;
    }
    // Makes the viewed file the given size without writing it (a sparse file).
    void ResizeFile(off_t size) {
        // A failed ASSERT leaves only this helper, not the test that called it. The size must be
        // queried again after the truncate, since the line is drawn from the size held in the
        // viewer's file state.
        ASSERT_EQ(truncate(v().startup.fileName.c_str(), size), 0);
        ASSERT_TRUE(QueryFileSize(v().file, v().system));
    }
    ViewerHarness h;
};

// Builds the expected 80-cell row from pieces placed at their columns.
std::string Row80(std::initializer_list<std::pair<int, std::string>> pieces) {
    // The bars go in first and the pieces replace as many cells as they are long, so nothing
    // shifts. A piece has to end by column 79, or the row would grow past 80 cells and no longer
    // match.
    std::string row(80, ' ');
    for (int c : {4, 19, 38, 44, 55, 74}) row[c] = kBar;
    for (auto& [col, text] : pieces) row.replace(col, text.size(), text);
    return row;
}

TEST_F(TopLine, InformationLineLayout) {
    DrawInfoLine(v());
    EXPECT_EQ(Raw(), Row80({{6, "a.txt"}, {21, "5,000 bytes"}, {40, "DOS"}, {46, "Col 0"},
                            {57, "TabSize  8 + / - "}, {78, "0%"}}));
    // Digits and their separators have the number colour, words and units the plain one. For
    // "5,000 bytes" that means columns 21 to 25 and then 26 to 31.
    const Attributes& a = v().attrs;
    ExpectAttr(0, 4, a.TopAttr);
    ExpectAttr(4, 1, a.TopAttr);
    ExpectAttr(6, 5, a.TopAttr);
    ExpectAttr(21, 5, a.TopNumberAttr);
    ExpectAttr(26, 6, a.TopAttr);
    ExpectAttr(40, 3, a.TopAttr);
    ExpectAttr(46, 4, a.TopAttr);
    ExpectAttr(50, 1, a.TopNumberAttr);
    ExpectAttr(57, 8, a.TopAttr);
    ExpectAttr(66, 1, a.TopNumberAttr);
    ExpectAttr(67, 7, a.TopAttr);
    ExpectAttr(78, 2, a.TopAttr);
    EXPECT_TRUE(h.console().CursorHidden());
}

TEST_F(TopLine, WideScreenRowIsClearedBeyondTheTemplate) {
    ViewerHarness wide(std::string(10, 'y'), 132, 30);
    ScreenCell* cells = wide.console().Cells();
    // The Z cells stand for what an earlier draw left. Columns 80 to 131, 52 cells, must be
    // blanked in the line's own colour.
    for (int c = 0; c < 132; ++c) cells[c] = ScreenCell{'Z', 0x07};
    DrawInfoLine(wide.v());
    std::string raw = wide.console().RowRaw(0);
    EXPECT_EQ(raw.substr(80), std::string(52, ' '));
    EXPECT_EQ(wide.console().AttrAt(131, 0), wide.v().attrs.TopAttr);
}

TEST_F(TopLine, SizeBelowOneBillionEndsWithBytesInColumn37) {
    ResizeFile(999999999);
    DrawInfoLine(v());
    // Eleven cells of number and six of " bytes" fill columns 21 to 37 exactly, with the bar right
    // after them in column 38.
    EXPECT_EQ(Cells(21, 17), "999,999,999 bytes");
    ExpectAttr(21, 11, v().attrs.TopNumberAttr);
    ExpectAttr(32, 6, v().attrs.TopAttr);
    EXPECT_EQ(Raw()[38], kBar);
}

TEST_F(TopLine, SizeOfOneBillionHasNoSuffix) {
    ResizeFile(1000000000);
    DrawInfoLine(v());
    // The grouped number takes 13 cells, and with " bytes" it would need 19 where the field has
    // 17. The unit is dropped and the digits stay whole.
    EXPECT_EQ(Cells(20, 18), " 1,000,000,000    ");
    ExpectAttr(21, 13, v().attrs.TopNumberAttr);
}

TEST_F(TopLine, LargestSizeAndPercentWithoutOverflow) {
    ResizeFile(4294967295);
    // The exact share is just under 100%, and the result is cut down, not rounded, so 99 is
    // expected. 100% is kept for the real end.
    v().view.topPos = 4294967294u;  // x 100 overflows 32 bits
    DrawInfoLine(v());
    EXPECT_EQ(Cells(21, 13), "4,294,967,295");
    EXPECT_EQ(Cells(76, 4), " 99%");
}

// Sizes of 4 GiB and more: the field of the information line ends before
// the bar in column 38, that of the hex line before column 38 too. A size
// whose grouped form does not fit loses its separators, then is given in
// whole TiB (2^40 bytes).
TEST_F(TopLine, SizesPastFourGiBFitTheirFields) {
    struct Case {
        FilePos size;
        const char* info;  // columns 21-37
        const char* hex;   // columns 18-37
    };
    const Case cases[] = {
        {4294967296u, "4,294,967,296    ", "4,294,967,296 bytes "},
        {5368709120u, "5,368,709,120    ", "5,368,709,120 bytes "},
        {99999999999u, "99,999,999,999   ", "99,999,999,999 bytes"},
        {100000000000u, "100,000,000,000  ", "100,000,000,000     "},
        {9999999999999u, "9,999,999,999,999", "9,999,999,999,999   "},
        {10000000000000u, "10000000000000   ", "10,000,000,000,000  "},
        {99999999999999999u, "99999999999999999", "99999999999999999   "},
        {100000000000000000u, "90,949 TiB       ", "100000000000000000  "},
        {9223372036854775807u, "8,388,607 TiB    ", "9223372036854775807 "},
    };
    for (const Case& c : cases) {
        // Only the size in memory is changed; the file on disk keeps its 5,000 bytes. That is
        // enough because the size field is formatted from this value.
        v().file.fileSize = c.size;
        DrawInfoLine(v());
        EXPECT_EQ(Cells(21, 17), c.info) << c.size;
        EXPECT_EQ(Raw()[38], kBar) << c.size;
        DrawHexInfoLine(v());
        EXPECT_EQ(Cells(18, 20), c.hex) << c.size;
        EXPECT_EQ(Cells(38, 4), " DOS") << c.size;
    }
}

TEST_F(TopLine, PercentOfTheLargestSizes) {
    // 2^62 of 2^63 - 1 is 50.000...%, the byte before the end 99.99...%.
    v().file.fileSize = 9223372036854775807u;
    // Multiplying this position by 100 would overflow even 64 bits, so the percentage cannot come
    // from a plain product.
    v().view.topPos = 4611686018427387904u;
    EXPECT_EQ(CurrentPercent(v()), 50);
    v().view.topPos = 9223372036854775806u;
    EXPECT_EQ(CurrentPercent(v()), 99);
}

// With size 0 there is nothing to divide by, so an empty file has to be treated as seen to its
// end.
TEST(TopLineEmpty, EmptyFileShowsHundredPercent) {
    ViewerHarness h("");
    DrawInfoLine(h.v());
    EXPECT_EQ(h.console().RowRaw(0).substr(21, 7), "0 bytes");
    EXPECT_EQ(h.console().RowRaw(0).substr(76, 4), "100%");
}

TEST_F(TopLine, PercentFromTopAndSize) {
    struct Case {
        FilePos size, top;
        bool atEnd;
        uint8_t percent;
        const char* shown;
    };
    // Fractions are dropped: 9 of 1000 is 0.9% and shows 0, 2 of 3 is 66.6% and shows 66. The end
    // flag outranks the position, so 500 of 1000 with the flag set gives 100. The number is
    // right-aligned in four cells.
    const Case cases[] = {
        {1000, 0, false, 0, "  0%"},    {1000, 9, false, 0, "  0%"},    {1000, 10, false, 1, "  1%"},
        {1000, 999, false, 99, " 99%"}, {1000, 500, true, 100, "100%"}, {3, 2, false, 66, " 66%"},
        {0, 0, false, 100, "100%"},
    };
    for (const Case& c : cases) {
        v().file.fileSize = c.size;
        v().view.topPos = c.top;
        v().file.atEndOfFile = c.atEnd;
        EXPECT_EQ(CurrentPercent(v()), c.percent) << c.size << " " << c.top;
        DrawInfoLine(v());
        EXPECT_EQ(Cells(76, 4), c.shown) << c.size << " " << c.top;
    }
}

TEST_F(TopLine, HexEndFlagsMeanTheEndInTheHexView) {
    v().file.fileSize = 1000;
    v().view.topPos = 632;
    v().view.hexMode = true;
    EXPECT_EQ(CurrentPercent(v()), 63);
    for (bool HexState::*flag : {&HexState::hexEndByte, &HexState::hexEndQuad, &HexState::hexEndLine,
                                 &HexState::hexEndPage}) {
        // The state is cleared in each round so that one flag alone has to bring 100; without any
        // of them the same position gives 63, from 632 of 1000.
        v().hex = HexState{};
        v().hex.*flag = true;
        EXPECT_EQ(CurrentPercent(v()), 100);
    }
}

// In full screen the row holds text, so only columns 76 to 79 may change. Position 2500 of 5000
// gives 50%, and column 75 must keep the colour it was filled with.
TEST_F(TopLine, PercentAloneKeepsTheRestOfTheRow) {
    v().view.fullScreen = true;
    ScreenCell* cells = h.console().Cells();
    for (int c = 0; c < 80; ++c) cells[c] = ScreenCell{'t', 0x1B};
    v().view.topPos = 2500;
    DrawPercent(v());
    EXPECT_EQ(Raw(), std::string(76, 't') + " 50%");
    EXPECT_EQ(Attr(75), 0x1B);
    ExpectAttr(76, 4, v().attrs.TopAttr);
}

// The size is right-aligned in columns 65 and 66. With tabulation off, an 18-cell text takes the
// whole space between the bars in columns 55 and 74.
TEST_F(TopLine, TabField) {
    DrawInfoLine(v());
    EXPECT_EQ(Cells(65, 2), " 8");
    v().settings.tabSize = 16;
    DrawInfoLine(v());
    EXPECT_EQ(Cells(57, 17), "TabSize 16 + / - ");
    ExpectAttr(65, 2, v().attrs.TopNumberAttr);
    v().settings.tabulation = kOff;
    DrawInfoLine(v());
    EXPECT_EQ(Cells(55, 20), "\xB3* Tabulation OFF *\xB3");
    ExpectAttr(56, 18, v().attrs.TopAttr);
}

TEST_F(TopLine, ColumnOffset) {
    // Five digits end in column 54, right before the bar in column 55. The value is also above
    // 32767, so it would turn negative if it were handled as a signed 16-bit number.
    v().view.columnOffset = 40000;
    DrawInfoLine(v());
    EXPECT_EQ(Cells(46, 9), "Col 40000");
    ExpectAttr(50, 5, v().attrs.TopNumberAttr);
}

// Every set's name fills columns 40 to 42 and leaves the blanks beside them.
TEST_F(TopLine, CharsetNames) {
    for (uint8_t c = 0; c < kCharsetCount; ++c) {
        v().settings.charset = c;
        DrawInfoLine(v());
        EXPECT_EQ(Cells(39, 5), std::string(" ") + CharsetShortName(c) + " ");
    }
}

TEST_F(TopLine, BookmarkIndicator) {
    v().view.topPos = 300;
    DrawInfoLine(v());
    EXPECT_EQ(Cells(0, 4), "    ");
    // The number shown is the slot's index plus one in two digits: index 9 gives [10], and index 2
    // gives [03].
    v().bookmarks.bookmarks[9] = 300;
    DrawInfoLine(v());
    EXPECT_EQ(Cells(0, 4), "[10]");
    ExpectAttr(0, 4, v().attrs.TopMarkAttr);
    v().bookmarks.bookmarks[2] = 300;  // the first slot in order wins
    DrawInfoLine(v());
    EXPECT_EQ(Cells(0, 4), "[03]");
}

TEST_F(TopLine, ClockAndDate) {
    // The clock values are BCD, so 0x59 means 59 seconds and is written digit by digit. The date
    // comes as century, year, month and day, here 20, 26, 12 and 31, and is shown with the day
    // first.
    h.console().SetRtc(RtcTime{0x09, 0x05, 0x59}, RtcDate{0x20, 0x26, 0x12, 0x31});
    DrawInfoLine(v());
    DrawClock(v());
    EXPECT_EQ(Cells(71, 8), "09:05:59");
    for (int c : {71, 74, 77}) ExpectAttr(c, 2, v().attrs.TopNumberAttr);
    for (int c : {73, 76}) ExpectAttr(c, 1, v().attrs.TopAttr);
    DrawDate(v());
    EXPECT_EQ(Cells(69, 10), "31/12/2026");
    // The year is two pairs, at columns 75 and 77, with no separator between them.
    for (int c : {69, 72, 75, 77}) ExpectAttr(c, 2, v().attrs.TopNumberAttr);
    for (int c : {71, 74}) ExpectAttr(c, 1, v().attrs.TopAttr);
}

TEST_F(TopLine, NothingInFullScreenMode) {
    ScreenCell* cells = h.console().Cells();
    for (int c = 0; c < 80; ++c) cells[c] = ScreenCell{'t', 0x1B};
    v().view.fullScreen = true;
    DrawTopLine(v());
    ClearTopLine(v());
    DrawInfoLine(v());
    EXPECT_EQ(Raw(), std::string(80, 't'));
}

TEST_F(TopLine, ChoiceByHeldModifiers) {
    // Unchanged means that the draw must leave the letters filled in beforehand. The modifiers and
    // the sum are set before each draw because DrawTopLine decides by them.
    enum Line { Info, Unchanged, DecSum };
    struct Case {
        uint16_t held;
        uint32_t sum;  // the calculator's running sum
        Line line;
    };
    const Case cases[] = {
        {0, 0, Info},
        {kLeftShiftBit, 0, DecSum},
        {kRightShiftBit, 0, DecSum},
        {kLeftShiftBit, 7, Unchanged},  // a sum on the screen stays
        {kLeftCtrlBit | kRightCtrlBit | kCtrlBit, 0, Unchanged},
        {kRightCtrlBit | kCtrlBit, 0, Info},  // only the left keys choose a line
        {kRightAltBit | kAltBit, 0, Info},
    };
    for (const Case& c : cases) {
        ScreenCell* cells = h.console().Cells();
        for (int col = 0; col < 80; ++col) cells[col] = ScreenCell{'t', 0x1B};
        h.console().HoldModifiers(c.held);
        v().calc.decSum.calcSum = c.sum;
        DrawTopLine(v());
        if (c.line == Info) EXPECT_EQ(Cells(6, 5), "a.txt") << c.held;
        else if (c.line == DecSum) EXPECT_EQ(Raw().substr(0, 5), " Dec:") << c.held;
        else EXPECT_EQ(Raw(), std::string(80, 't')) << c.held;
    }
}

// The words are searched for anywhere in the row, so this test ties each key to its line without
// fixing the line's columns.
TEST_F(TopLine, LeftAltAndLeftCtrlShowTheBookmarkLines) {
    h.console().HoldModifiers(kLeftAltBit | kAltBit);
    DrawTopLine(v());
    std::string alt = Raw();
    h.console().HoldModifiers(kLeftCtrlBit | kCtrlBit);
    DrawTopLine(v());
    std::string ctrl = Raw();
    EXPECT_NE(alt.find("Toggle"), std::string::npos) << alt;
    EXPECT_NE(ctrl.find("Go to"), std::string::npos) << ctrl;
}

TEST_F(TopLine, HexInformationLine) {
    v().view.hexMode = true;
    v().settings.charset = 2;
    v().view.topPos = 1250;
    DrawHexTopLine(v());
    // The hex line has no bars and its own columns: name at 2, size at 18, charset at 39. The
    // percentage ends in column 79, and position 1250 of 5000 makes it 25%.
    std::string expected(80, ' ');
    expected.replace(2, 5, "a.txt");
    expected.replace(18, 11, "5,000 bytes");
    expected.replace(39, 3, "KOI");
    expected.replace(77, 3, "25%");
    EXPECT_EQ(Raw(), expected);
    ExpectAttr(18, 5, v().attrs.TopNumberAttr);
    ExpectAttr(23, 6, v().attrs.TopAttr);
}

TEST_F(TopLine, HexSizeKeepsBytesAboveOneBillion) {
    ResizeFile(1000000000);
    DrawHexInfoLine(v());
    // The same size loses its unit in the information line, but here 13 cells of number and 6 of "
    // bytes" make 19, within the 20 cells from column 18 to 37.
    EXPECT_EQ(Cells(18, 19), "1,000,000,000 bytes");
}

TEST_F(TopLine, HexTopLineUnderShiftIsBlank) {
    // An ordinary line is drawn first, so the blank row afterwards proves that Shift cleared it.
    DrawHexInfoLine(v());
    h.console().HoldModifiers(kLeftShiftBit);
    DrawHexTopLine(v());
    EXPECT_EQ(Raw(), std::string(80, ' '));
    ExpectAttr(0, 80, v().attrs.TopAttr);
}

TEST_F(TopLine, HexTopLineWithBothAltsIsUnchanged) {
    DrawHexInfoLine(v());
    std::string before = Raw();
    h.console().HoldModifiers(kLeftAltBit | kRightAltBit | kAltBit);
    DrawHexTopLine(v());
    EXPECT_EQ(Raw(), before);
}

// Describes one file name and what the 13 cells of the name field, columns 6 to 18, should make of
// it. When cut is set, shown holds 12 cells and the mark takes the last.
struct NameCase {
    const char* utf8;
    const char* shown;  // CP 866, as the cells hold it
    bool cut;
};

class TopLineName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TopLineName, NameFieldShowsTheBaseNameInCp866) {
    const NameCase& c = GetParam();
    ViewerHarness h("abc", 80, 25, c.utf8);
    DrawInfoLine(h.v());
    std::string raw = h.console().RowRaw(0);
    std::string shown = c.shown;
    EXPECT_EQ(raw.substr(6, shown.size()), shown);
    EXPECT_EQ(raw[19], kBar);
    // What the name and the mark leave over must be blank: "a.txt" leaves 13 - 5 = 8 cells, a cut
    // name 13 - 12 - 1 = 0.
    EXPECT_EQ(raw.substr(6 + shown.size(), 13 - shown.size() - (c.cut ? 1 : 0)),
              std::string(13 - shown.size() - (c.cut ? 1 : 0), ' '));
    if (c.cut) {
        EXPECT_EQ(raw[18], '~');
        EXPECT_EQ(h.console().AttrAt(18, 0), h.v().attrs.TopMarkAttr);
    } else {
        EXPECT_EQ(h.console().AttrAt(18, 0), h.v().attrs.TopAttr);
    }
}

// Length counts in cells after the conversion, not in UTF-8 bytes: the Cyrillic name has 16 bytes
// but takes 10 cells, and the three bytes of the last name's first character become one question
// mark.
INSTANTIATE_TEST_SUITE_P(
    Names, TopLineName,
    ::testing::Values(NameCase{"a.txt", "a.txt", false},                     // the case is kept
                      NameCase{"ReadMe.Text.md", "ReadMe.Text.", true},      // 14 characters: 12 and the mark
                      NameCase{"exactly13.txt", "exactly13.txt", false},     // 13 fit
                      NameCase{"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt",  // привет.txt
                               "\xAF\xE0\xA8\xA2\xA5\xE2.txt", false},
                      NameCase{"\xE6\x97\xA5.txt", "?.txt", false}));  // no CP 866 form

TEST(TopLinePath, OnlyTheBaseNameOfAPathIsShown) {
    ViewerHarness h("abc");
    h.v().startup.fileName = h.dir().path() + "/a.txt";
    DrawInfoLine(h.v());
    // The blank on each side of the name shows that no part of the directory was left in the
    // field.
    EXPECT_EQ(h.console().RowRaw(0).substr(5, 7), " a.txt ");
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST_F(TopLine, SampleLineShowsBookmarkEight) {
    // The top position is 0 as well, so the ordinary line would show this bookmark. The sample
    // line must show its fixed [08] instead, yet take the tab size from the settings.
    v().bookmarks.bookmarks[2] = 0;  // [03] would be the real indicator
    v().settings.tabSize = 27;
    DrawSampleInfoLine(v());
    EXPECT_EQ(Cells(0, 4), "[08]");
    ExpectAttr(0, 4, v().attrs.TopMarkAttr);
    EXPECT_EQ(Cells(57, 17), "TabSize 27 + / - ");
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// The number of the top line, where the option is on and the screen has room
// past column 79: a bar in column 80, "Line" and the number of the line that
// holds the top byte, in the numbers' colour; nothing on 80 columns.
TEST(TopLineNumber, ShownPastThePercentageOnAWideScreen) {
    std::string text;
    // Odd lines end in CR LF and even ones in LF alone, so the count has to work with both endings
    // mixed.
    for (int i = 1; i <= 3000; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    const size_t line1234 = [&] {
        size_t at = 0;
        for (int i = 1; i < 1234; ++i) at = text.find('\n', at) + 1;
        return at;
    }();
    struct Case {
        int cols;
        bool on;
        FilePos top;
        const char* shown;  // from column 80, or nullptr: blank
    } cases[] = {
        {100, true, 0, "\xB3 Line 1"},
        {100, true, line1234, "\xB3 Line 1,234"},
        {100, true, line1234 + 3, "\xB3 Line 1,234"},  // inside the line
        {100, false, line1234, nullptr},
        {80, true, line1234, nullptr},
    };
    for (const Case& c : cases) {
        ViewerHarness h(text, c.cols, 25);
        Viewer& v = h.v();
        v.settings.optTopLineNumber = c.on ? kOn : 0x00;
        v.view.topPos = c.top;
        DrawInfoLine(v);
        const std::string row = h.console().RowRaw(0);
        if (c.shown == nullptr) {
            // On 80 columns the search starts at the end of the string and finds nothing, so the
            // same check serves the narrow screen and the option switched off.
            EXPECT_EQ(row.find_first_not_of(' ', 80), std::string::npos) << c.cols << " " << c.top;
            continue;
        }
        const std::string shown = c.shown;
        EXPECT_EQ(row.substr(80, shown.size()), shown) << c.top;
        EXPECT_EQ(row.find_first_not_of(' ', 80 + shown.size()), std::string::npos);
        EXPECT_EQ(h.console().AttrAt(static_cast<int>(80 + shown.size() - 1), 0), v.attrs.TopNumberAttr);
        EXPECT_EQ(row[79], '%');  // the percentage stays where it was
    }
}

}  // namespace
}  // namespace morlanta::test
