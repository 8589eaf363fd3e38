// The help pages' mark-up from small texts: where "!", "#" and "$" put the
// output, which colour each byte switches to, and the cells a text may not
// reach.
#include "help/help_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/viewer_harness.h"
#include "ui/cell_output.h"

namespace morlanta::test {
namespace {

// An area of 16 x 3 cells at (2, 1) with its second column at 10, on a screen
// of 'x' in grey on black, so that every cell not written shows.
constexpr int kLeft = 2, kTop = 1, kWidth = 16, kHeight = 3, kSecond = 10;

// One text with the screen expected after it is drawn. Both grids need five strings of 20
// characters, since the test indexes rows 0 to 4 without checking the size. With the area in
// columns 2 to 17 of rows 1 to 3, they take in a spare row above and below and two spare columns
// on each side.
struct MarkupCase {
    const char* name;
    const char* text;
    // The rows of the area and the one row and column around it: "x" where
    // nothing was written, and per cell the colour written (".": none, else
    // the foreground digit of the 3xh attribute).
    std::vector<std::string> rows;
    // "E" stands for attribute 3Eh and "0" for 30h, so a written cell that holds an "x" or a blank
    // still differs from an untouched one.
    std::vector<std::string> colours;
};

// "$" moves down a row but output goes on where it was until "!" or "#" takes up the new row: in
// "!ab$cd$!e" the "cd" follows "ab" in row 1, and "e" lands two rows lower. A colour byte takes no
// cell and holds across rows until the next one. At the right edge text is cut, not wrapped: of 20
// characters from column 2, the 16th, "F", fills column 17 and "G" to "J" are dropped.
const MarkupCase kCases[] = {
    {"TwoColumns", "!ab#cd$",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabxxxxxxcdxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..00......00........", "....................", "....................",
      "...................."}},
    {"EveryColourByte", "!~a^b&c*d{e@f`g",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabcdefgxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..E0F8A1B...........", "....................", "....................",
      "...................."}},
    {"DollarMovesOnlyTheColumns", "!ab$cd$!e",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabcdxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxexxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..0000..............", "....................", "..0.................",
      "...................."}},
    {"EachRowStartsAtItsColumn", "!ab$!cd$#ef$",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabxxxxxxxxxxxxxxxx", "xxcdxxxxxxxxxxxxxxxx", "xxxxxxxxxxefxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..00................", "..00................", "..........00........",
      "...................."}},
    {"ColourLastsAcrossRows", "!~a$!b$#&c@",
     {"xxxxxxxxxxxxxxxxxxxx", "xxaxxxxxxxxxxxxxxxxx", "xxbxxxxxxxxxxxxxxxxx", "xxxxxxxxxxcxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..E.................", "..E.................", "..........F.........",
      "...................."}},
    {"SecondColumnOverFirstColumnText", "!abcdefghijk#XY",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabcdefghXYkxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..00000000000.......", "....................", "....................",
      "...................."}},
    {"TextBeforeAnyPlacingByteStartsAtTheFirstColumn", "ab",
     {"xxxxxxxxxxxxxxxxxxxx", "xxabxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..00................", "....................", "....................",
      "...................."}},
    {"NothingPastTheRightEdge", "!0123456789ABCDEFGHIJ",
     {"xxxxxxxxxxxxxxxxxxxx", "xx0123456789ABCDEFxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "..0000000000000000..", "....................", "....................",
      "...................."}},
    {"NothingBelowTheLastRow", "$$$!under$#below",
     {"xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "....................", "....................", "....................",
      "...................."}},
    {"EmptyText", "",
     {"xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
      "xxxxxxxxxxxxxxxxxxxx"},
     {"....................", "....................", "....................", "....................",
      "...................."}},
};

// Holds no state: the test body builds a new harness for each case, so no colour or cell carries
// over from one text to the next.
class HelpMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(HelpMarkup, PlacesAndColoursTheText) {
    const MarkupCase& c = GetParam();
    ViewerHarness h("text\n");
    Viewer& v = h.v();
    // The fill colour must not have 3 as its high digit, or untouched cells would read as written
    // ones below.
    v.out.currentAttr = 0x07;
    for (int r = 0; r < 25; ++r) PutRun(v, 0, r, 'x', 80);
    HelpArea area;
    area.left = kLeft;
    area.top = kTop;
    area.width = kWidth;
    area.height = kHeight;
    area.secondCol = kSecond;
    DrawHelpText(v, c.text, area);
    const char* digits = "0123456789ABCDEF";
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(h.console().Text(r, 0, 20), c.rows[r]) << "row " << r;
        std::string colours;
        for (int col = 0; col < 20; ++col) {
            const uint8_t a = h.console().AttrAt(col, r);
            // 07h gives ".", 3Eh gives "E" from its low digit, and an attribute with another
            // background gives "?", which no expected grid contains, so it fails the comparison.
            colours += a == 0x07 ? '.' : (a >> 4) == 3 ? digits[a & 0xF] : '?';
        }
        EXPECT_EQ(colours, c.colours[r]) << "row " << r;
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Texts, HelpMarkup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MarkupCase>& i) { return std::string(i.param.name); });

// A result of 0 means "not a colour byte", which works as a marker because none of the seven
// attributes is 0.
TEST(HelpMarkupAttr, OnlyTheSevenColourBytesSwitch) {
    EXPECT_EQ(HelpMarkupAttr('~'), 0x3E);
    EXPECT_EQ(HelpMarkupAttr('^'), 0x30);
    EXPECT_EQ(HelpMarkupAttr('&'), 0x3F);
    EXPECT_EQ(HelpMarkupAttr('*'), 0x38);
    EXPECT_EQ(HelpMarkupAttr('{'), 0x3A);
    EXPECT_EQ(HelpMarkupAttr('@'), 0x31);
    EXPECT_EQ(HelpMarkupAttr('`'), 0x3B);
    // Bytes from 128 up are negative where char is signed, so the loop covers those values too;
    // "!", "#" and "$" must also give 0.
    for (int c = 1; c < 256; ++c) {
        if (std::string("~^&*{@`").find(static_cast<char>(c)) != std::string::npos) continue;
        EXPECT_EQ(HelpMarkupAttr(static_cast<char>(c)), 0) << c;
    }
}

}  // namespace
}  // namespace morlanta::test
