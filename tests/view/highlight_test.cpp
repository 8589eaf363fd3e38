// Highlighting through the page builder: each case is a text and the class
// of attribute expected in each cell, in Wrap and in UnWrap mode.
#include "view/highlight.h"

#include <gtest/gtest.h>

#include <string>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// The classes switched on; all of them but hexadecimal by default.
struct Classes {
    bool numbers = true;
    bool hex = false;
    bool symbols = true;
    bool strings = true;
    bool comment = true;
    bool pseudo = true;
    bool box = true;
    bool control = true;
    bool visibleSpaces = false;
};

struct Layout {
    bool wrap = true;
    bool textFilter = true;
    uint16_t columnOffset = 0;
};

// One letter per attribute, each attribute made distinct for the test:
// T text, N number, C comment, S string, Y symbol, P pseudo-graphic, B box
// line, K control.
void DistinctAttributes(Attributes& a) {
    a.TextAttr = 0x10;
    a.NumberAttr = 0x11;
    a.CommentAttr = 0x12;
    a.StringAttr = 0x13;
    a.SymbolAttr = 0x14;
    a.PseudoAttr = 0x15;
    a.BoxAttr = 0x16;
    a.ControlAttr = 0x17;
}

char Letter(uint8_t attr) {
    static const char letters[] = "TNCSYPBK";
    return attr >= 0x10 && attr <= 0x17 ? letters[attr - 0x10] : '?';
}

struct Highlighted {
    Highlighted(const std::string& text, Classes c = {}, Layout l = {}) : h(text) {
        Viewer& v = h.v();
        ViewOptions o;
        o.wrap = l.wrap;
        o.textFilter = l.textFilter;
        ApplyOptions(v, o);
        v.settings.highlight = kOn;
        v.settings.hlNumbers = FlagOf(c.numbers);
        v.settings.hlHex = FlagOf(c.hex);
        v.settings.hlSymbols = FlagOf(c.symbols);
        v.settings.hlStrings = FlagOf(c.strings);
        v.settings.hlComment = FlagOf(c.comment);
        v.settings.hlPseudoGraphic = FlagOf(c.pseudo);
        v.settings.hlBoxLine = FlagOf(c.box);
        v.settings.hlControl = FlagOf(c.control);
        v.settings.visibleSpaces = FlagOf(c.visibleSpaces);
        v.view.columnOffset = l.columnOffset;
        DistinctAttributes(v.attrs);
        Redraw(v);
    }
    // The letters of the first n cells of a text row.
    std::string Letters(int row, size_t n) {
        std::string s;
        const PageBuffers& page = h.v().view.page;
        for (size_t i = 0; i < n; ++i) s += Letter(page.pageAttrs[row * 80 + static_cast<int>(i)]);
        return s;
    }
    uint8_t Char(int row, int col) { return h.v().view.page.pageChars[row * 80 + col]; }
    ViewerHarness h;
};

struct Case {
    const char* text;
    const char* classes;  // the first row
};

void ExpectCases(const Case* cases, size_t count, Classes c) {
    for (bool wrap : {true, false}) {
        for (size_t i = 0; i < count; ++i) {
            Layout l;
            l.wrap = wrap;
            Highlighted hl(std::string(cases[i].text) + "\n", c, l);
            const std::string want = cases[i].classes;
            EXPECT_EQ(hl.Letters(0, want.size()), want) << '"' << cases[i].text << "\" wrap " << wrap;
        }
    }
}

TEST(Highlight, OneLineCases) {
    const Case cases[] = {
        {"x = -12.5;", "TTYTNNNNNY"},
        {"a-1 b -1- 1.", "TYNTTTYNYTNY"},
        {"1.5 .5 5.", "NNNTYNTNY"},
        {"don't", "TTTYT"},
        {"'word'", "SSSSSS"},
        {"say \"hi\" now", "TTTTSSSSTTTT"},
        {"'a b", "YTTT"},
        // A quote inside the string closes it; one right after a word does not open one.
        {"x' 'y'", "TYTSSS"},
        {"; note", "CCCCCC"},
        {"mov ax,1 ; note", "TTTTTTYNTCCCCCC"},
        {"a;b", "TYT"},
        {"x ;'s' 1", "TTCCCCCC"},
        {"\xB0\xB1\xB2\xDB\xDF\xB3\xC5\xDA\xE0", "PPPPPBBBT"},
        {"\xF0\xF1\xF2\xFE", "TTYY"},
        {"AB12h 0x1F", "TTNNTTNTNT"},
    };
    ExpectCases(cases, std::size(cases), Classes{});
}

TEST(Highlight, HexadecimalCases) {
    Classes c;
    c.hex = true;
    const Case cases[] = {
        {"0B800h ", "NNNNNT"},
        {"12AB x", "NNNNTT"},
        {"12ABx", "NNTTT"},
        {"x:AB12h y", "TYNNNNTTT"},
        {"x:AB1h y", "TYTTNTTT"},
        {"x:AB12 y", "TYTTNNTT"},
        // One gap after a number: the next run goes on the number.
        {"12 AB ", "NNTNNT"},
        {"12  AB ", "NNTTTT"},
        {"1ABCDEF", "NNNNNNN"},
        // Each digit looks at its own run: seven digits always go on, fewer
        // need a proper end.
        {"1ABCDEz", "NTTTTTT"},
        {"1ABCDEFAz", "NNTTTTTTT"},
        {"7Fr ", "NNTT"},
    };
    ExpectCases(cases, std::size(cases), c);
}

TEST(Highlight, ClassesOffFallBackToText) {
    Classes none;
    none.numbers = none.symbols = none.strings = none.comment = none.pseudo = none.box = none.control = false;
    const Case cases[] = {{"x = -12.5; 'a' \xB0\xB3", "TTTTTTTTTTTTTTTTT"}};
    ExpectCases(cases, std::size(cases), none);
    // A comment or string without its class: symbols only.
    Classes symbolsOnly = none;
    symbolsOnly.symbols = true;
    const Case symbolCases[] = {{"; 'a' 1", "YTYTYTT"}};
    ExpectCases(symbolCases, std::size(symbolCases), symbolsOnly);
}

TEST(Highlight, CommentEndsWithTheLine) {
    for (bool wrap : {true, false}) {
        Layout l;
        l.wrap = wrap;
        Highlighted hl("a ; b\nc 1\n", Classes{}, l);
        EXPECT_EQ(hl.Letters(0, 5), "TTCCC");
        EXPECT_EQ(hl.Letters(1, 3), "TTN");
    }
}

TEST(Highlight, StringOverLineEndsOnlyInWrapMode) {
    Layout wrap;
    Highlighted w("'a b\nc' d\n", Classes{}, wrap);
    EXPECT_EQ(w.Letters(0, 4), "SSSS");
    EXPECT_EQ(w.Letters(1, 4), "SSTT");

    Layout unwrap;
    unwrap.wrap = false;
    Highlighted u("'a b\nc' d\n", Classes{}, unwrap);
    EXPECT_EQ(u.Letters(0, 4), "YTTT");
    EXPECT_EQ(u.Letters(1, 4), "TYTT");
}

TEST(Highlight, StringClosesUpToThreeLinesFurtherDown) {
    Highlighted three("'a\nb\nc\nd'\n");
    EXPECT_EQ(three.Letters(0, 2), "SS");
    EXPECT_EQ(three.Letters(3, 2), "SS");
    Highlighted four("'a\nb\nc\nd\ne'\n");
    EXPECT_EQ(four.Letters(0, 2), "YT");
    EXPECT_EQ(four.Letters(4, 2), "TY");
}

TEST(Highlight, LongLineWithoutLineEndIsScannedOneRowWide) {
    // The closing quote lies beyond the row's width and no line end is near.
    // With the line end more than two rows away, one row less one byte is scanned.
    const std::string far = "'" + std::string(100, 'a') + "' " + std::string(100, 'b');
    Highlighted hl(far + "\n");
    EXPECT_EQ(hl.Letters(0, 2), "YT");
    const std::string near = "'" + std::string(70, 'a') + "' " + std::string(130, 'b');
    Highlighted ok(near + "\n");
    EXPECT_EQ(ok.Letters(0, 2), "SS");
    // A line end within two rows: the whole line is scanned.
    const std::string line = "'" + std::string(100, 'a') + "' b";
    Highlighted whole(line + "\n");
    EXPECT_EQ(whole.Letters(0, 2), "SS");
}

TEST(Highlight, StateGoesOnLeftOfTheUnWrapWindow) {
    Layout l;
    l.wrap = false;
    l.columnOffset = 3;
    Highlighted hl("'abcdefgh' x\n;  comment\n", Classes{}, l);
    // "'ab" lies left of the window; the string it opened goes on (column 0
    // holds the left stopper).
    EXPECT_EQ(hl.Letters(0, 9).substr(1), "SSSSSSTT");
    EXPECT_EQ(hl.Letters(1, 6).substr(1), "CCCCC");
}

TEST(Highlight, ControlBytesAndTheirSubstitutes) {
    Layout l;
    l.textFilter = false;
    Highlighted hl(std::string("a\0b\xFF", 4), Classes{}, l);
    EXPECT_EQ(hl.Letters(0, 4), "TKTK");
    EXPECT_EQ(hl.Char(0, 1), '.');
    EXPECT_EQ(hl.Char(0, 3), ',');

    // While Shift is held the bytes show as they are.
    Highlighted held(std::string("a\0b\xFF", 4), Classes{}, l);
    held.h.v().events.shiftBar = true;
    Redraw(held.h.v());
    EXPECT_EQ(held.Char(0, 1), 0x00);
    EXPECT_EQ(held.Char(0, 3), 0xFF);

    // In another set FFh is not a byte of the file shown as ",".
    Highlighted win(std::string("\xFF", 1), Classes{}, l);
    win.h.v().settings.charset = 1;
    Redraw(win.h.v());
    EXPECT_NE(win.Char(0, 0), ',');

    // Without Control Symbols they keep their glyphs and the text attribute.
    Classes noControl;
    noControl.control = false;
    Highlighted plain(std::string("a\0b", 3), noControl, l);
    EXPECT_EQ(plain.Char(0, 1), 0x00);
    EXPECT_EQ(plain.Letters(0, 3), "TTT");
}

TEST(Highlight, ControlBytesInCommentsAndStrings) {
    Layout l;
    l.textFilter = false;
    Highlighted hl(std::string("; a\x01 'b\x02'", 9), Classes{}, l);
    EXPECT_EQ(hl.Letters(0, 9), "CCCKCCCKC");
    Highlighted str(std::string("'b\x02' x\n", 7), Classes{}, l);
    EXPECT_EQ(str.Letters(0, 4), "SSKS");
    Classes noControl;
    noControl.control = false;
    Highlighted quiet(std::string("; a\x01", 4), noControl, l);
    EXPECT_EQ(quiet.Letters(0, 4), "CCCT");
}

TEST(Highlight, VisibleSpaces) {
    Classes c;
    c.visibleSpaces = true;
    Layout off;
    off.textFilter = false;
    Highlighted hl("a b\n", c, off);
    EXPECT_EQ(hl.Char(0, 1), 0xFA);
    EXPECT_EQ(hl.Letters(0, 3), "TKT");
    EXPECT_EQ(hl.h.v().view.page.cellIsSpace[1], 1);

    Highlighted filtered("a b\n", c, Layout{});
    EXPECT_EQ(filtered.Char(0, 1), ' ');
    EXPECT_EQ(filtered.h.v().view.page.cellIsSpace[1], 0);

    Highlighted held("a b\n", c, off);
    held.h.v().events.shiftBar = true;
    Redraw(held.h.v());
    EXPECT_EQ(held.Char(0, 1), ' ');
}

TEST(Highlight, TagSpaceShowsAsTheDotWithVisibleSpaces) {
    Classes c;
    c.visibleSpaces = true;
    Layout l;
    l.textFilter = false;
    Highlighted hl("a<b>c\n", c, l);
    hl.h.v().settings.htmlFilter = kOn;
    Redraw(hl.h.v());
    EXPECT_EQ(hl.Char(0, 1), 0xFA);
    EXPECT_EQ(hl.h.v().view.page.cellIsSpace[1], 1);
    EXPECT_EQ(hl.h.v().view.page.cellPos[1], 3u);
}

TEST(Highlight, TabTakesTheAttributeOfItsContext) {
    Highlighted hl("; a\tb\n");
    EXPECT_EQ(hl.Letters(0, 4), "CCCC");
    EXPECT_EQ(hl.Letters(0, 9).substr(8), "C");
}

TEST(Highlight, HighlightOffLeavesTextAttribute) {
    Highlighted hl("x = -12.5; 'a'\n");
    hl.h.v().settings.highlight = kOff;
    Redraw(hl.h.v());
    EXPECT_EQ(hl.Letters(0, 14), std::string(14, 'T'));
}

TEST(Highlight, ConvertedBytesAreClassifiedAsShown) {
    // Windows-1251 "a" (E0h) is shown as CP 866 A0h, a word character, so the
    // apostrophe between two such letters is inside a word.
    Highlighted hl("\xE0'\xE0 \xB3\n");
    hl.h.v().settings.charset = 1;
    Redraw(hl.h.v());
    EXPECT_EQ(hl.Letters(0, 3), "TYT");
}

TEST(HighlightState, LineResetKeepsTheStringInWrapMode) {
    HighlightState s;
    s.inComment = s.inString = s.inNumber = s.gapSeen = true;
    ResetLineHighlight(s, true);
    EXPECT_FALSE(s.inComment || s.inNumber || s.gapSeen);
    EXPECT_TRUE(s.inString);
    ResetLineHighlight(s, false);
    EXPECT_FALSE(s.inString);
}

}  // namespace
}  // namespace morlanta::test
