// The page built from a UTF-8 file: one cell a character, cells holding the
// offset of the character's first byte, rows wrapped by cells, and a
// character that the end of a block cuts in two read whole.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/charsets.h"
#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void ShowUtf8(test::ViewerHarness& h, const test::ViewOptions& o, FilePos top = 0) {
    test::ApplyOptions(h.v(), o);
    h.v().settings.charset = kCharsetUtf8;
    test::ShowAt(h.v(), top);
}

TEST(Utf8Page, WrapCountsCellsNotBytes) {
    // 100 letters of two bytes each: 80 on the first row, 20 on the second.
    test::ViewerHarness h(Times("ж", 100) + "\nnext\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), Times("ж", 80));
    EXPECT_EQ(test::TextRow(h, 1), Times("ж", 20));
    EXPECT_EQ(test::TextRow(h, 2), "next");
}

TEST(Utf8Page, CellsHoldTheOffsetOfTheFirstByte) {
    // a at 0, ж at 1..2, ═ at 3..5, the emoji at 6..9, b at 10.
    test::ViewerHarness h("a\u0436\u2550\U0001F600b\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "aж═\U0001F600b");
    // The emoji takes two cells, both holding its first byte.
    const FilePos* pos = h.v().view.page.cellPos;
    const FilePos want[] = {0, 1, 3, 6, 6, 10};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pos[i], want[i]) << i;
}

TEST(Utf8Page, TabsStopByCells) {
    test::ViewerHarness h("жж\tx\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "жж      x");
}

TEST(Utf8Page, UnWrapCutsAfterTheLastColumnOfCells) {
    test::ViewerHarness h(Times("ж", 100) + "\nnext\n");
    test::ViewOptions o;
    o.wrap = false;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 0), Times("ж", 79) + ">");
    EXPECT_EQ(test::TextRow(h, 1), "next");
}

// The first block ends between the two bytes of a letter: the build goes on
// in a block that starts at the letter. 22 lines of 1,135 and 1,138 bytes
// come first, cut in UnWrap mode, so that the letter's line is the last row.
TEST(Utf8Page, ALetterCutByTheBlockEndIsReadWhole) {
    std::string first;
    for (int i = 0; i < 21; ++i) first += std::string(1135, 'a') + "\n";
    first += std::string(1139, 'a');  // offsets 0..24994, the line end at 24995
    const std::string text = first + "\nbжж\n";  // b at 24996, ж at 24997 and 24999 (cut)
    test::ViewerHarness h(text);
    test::ViewOptions o;
    o.wrap = false;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 22), "bжж");
    const int cols = h.v().view.geometry.screenCols;
    EXPECT_EQ(h.v().view.page.cellPos[22 * cols + 2], 24999u);
}

// A jump into the middle of a character shows the page from its first byte;
// a stray continuation byte stays where it is.
TEST(Utf8Page, ATopInsideACharacterMovesToItsStart) {
    struct Case {
        FilePos top, shownFrom;
    };
    // ж at 0, ═ at 2..4, "x" at 5, a stray 80h at 6, "y" at 7.
    test::ViewerHarness h("\u0436\u2550x\x80y\n");
    for (Case c : {Case{1, 0}, Case{3, 2}, Case{4, 2}, Case{5, 5}, Case{6, 6}}) {
        ShowUtf8(h, test::ViewOptions{}, c.top);
        EXPECT_EQ(h.v().view.topPos, c.shownFrom) << c.top;
        EXPECT_EQ(h.v().view.page.cellPos[0], c.shownFrom) << c.top;
    }
}

// End of line in UnWrap mode counts the cut rest in characters: a line of
// Russian letters scrolls as far as the ASCII line of the same length, and
// its last letters stand where the ASCII line's last letters stand.
TEST(Utf8Page, EndOfLineScrollsByCharacters) {
    test::ViewOptions o;
    o.wrap = false;
    test::ViewerHarness ascii(std::string(150, 'z') + "END\nnext\n");
    ShowUtf8(ascii, o);
    EndOfLine(ascii.v());
    test::ViewerHarness russian(Times("ж", 150) + "КОН\nnext\n");
    ShowUtf8(russian, o);
    EndOfLine(russian.v());
    ASSERT_GT(ascii.v().view.columnOffset, 0);
    EXPECT_EQ(russian.v().view.columnOffset, ascii.v().view.columnOffset);
    const std::string row = test::TextRow(ascii, 0);
    ASSERT_GE(row.size(), 3u);
    EXPECT_EQ(row.substr(row.size() - 3), "END");
    const std::string ru = test::TextRow(russian, 0);
    EXPECT_EQ(ru.substr(ru.size() - 6), "КОН");
}

void HighlightEverything(Viewer& v) {
    v.settings.highlight = kOn;
    for (Flag* f : {&v.settings.hlNumbers, &v.settings.hlHex, &v.settings.hlSymbols, &v.settings.hlStrings,
                    &v.settings.hlComment, &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine, &v.settings.hlControl}) {
        *f = kOn;
    }
    uint8_t attr = 0x10;
    for (uint8_t* a : {&v.attrs.TextAttr, &v.attrs.NumberAttr, &v.attrs.CommentAttr, &v.attrs.StringAttr,
                       &v.attrs.SymbolAttr, &v.attrs.PseudoAttr, &v.attrs.BoxAttr, &v.attrs.ControlAttr}) {
        *a = attr++;
    }
}

// A text made of CP 866 characters pages and highlights alike whether the
// file holds it in UTF-8 or in CP 866: the same characters in the same
// colours in every cell (iconv writes the CP 866 file).
TEST(Utf8Page, HighlightsAsTheSameTextInCp866) {
    const std::string text =
        "; комментарий 123 и ещё\n"
        "Строка \"в кавычках\" и 'так', число 42 и 0x1F, 3.14, -7 ╔═══╗ ░▒▓ █\n"
        "Слово-слово (скобки) [x] {y} № 5 ° √ ■ ё Ё\n"
        "abc=def+ghi; 12h FFh 1A2Bh\tтаб \"ж\" x'ы'z\n"
        "дом: 10 р., \"кот\"\n";
    for (bool wrap : {true, false}) {
        test::ViewOptions o;
        o.wrap = wrap;
        o.textFilter = false;
        test::ViewerHarness utf8(text);
        test::ApplyOptions(utf8.v(), o);
        utf8.v().settings.charset = kCharsetUtf8;
        HighlightEverything(utf8.v());
        Redraw(utf8.v());
        test::ViewerHarness dos(test::InCharset(text, "CP866"));
        test::ApplyOptions(dos.v(), o);
        HighlightEverything(dos.v());
        Redraw(dos.v());
        const PageBuffers& a = utf8.v().view.page;
        const PageBuffers& b = dos.v().view.page;
        std::set<uint8_t> classes;
        for (int c = 0; c < 6 * 80; ++c) {
            classes.insert(a.pageAttrs[c]);
            EXPECT_EQ(a.pageChars[c], b.pageChars[c]) << "wrap " << wrap << " cell " << c;
            EXPECT_EQ(a.pageAttrs[c], b.pageAttrs[c]) << "wrap " << wrap << " cell " << c;
        }
        EXPECT_GE(classes.size(), 7u);  // the text exercises nearly every class
    }
}

// The HTML filter in UTF-8: a numeric entity gives its character where CP 866
// has a look for it; the tables of the 8-bit sets still come first.
TEST(Utf8Page, NumericEntitiesGiveTheirCharacters) {
    test::ViewerHarness h("<b>&#8212; &#x2116; &#X2550;&#1040; &#9999999; &#4000; &#8212 ж</b>\n");
    test::ApplyOptions(h.v(), test::ViewOptions{});
    h.v().settings.htmlFilter = kOn;
    h.v().settings.charset = kCharsetUtf8;
    Redraw(h.v());
    EXPECT_EQ(test::TextRow(h, 0), " - № ═А &#9999999; &#4000; &#8212 ж");
}

// Scrolling a UTF-8 text of long wrapped lines, over three blocks: every
// screen line down is one row of the page (its second row becomes the top),
// every top stands on a character's first byte, and the same steps up come
// back through the same tops.
TEST(Utf8Page, LinesDownAndUpWalkTheSameRows) {
    std::string text;
    for (int line = 0; text.size() < 70000; ++line) {
        text += Times("Съешь же ещё этих мягких булок, ", 1 + line % 9) + "\u2014 " + std::to_string(line) + "\n";
    }
    test::ViewerHarness h(text);
    ShowUtf8(h, test::ViewOptions{});
    Viewer& v = h.v();
    const int cols = v.view.geometry.screenCols;
    std::vector<FilePos> tops = {v.view.topPos};
    for (int i = 0; i < 1500 && LineDown(v); ++i) {
        const FilePos top = v.view.topPos;
        ASSERT_NE(static_cast<uint8_t>(text[top]) & 0xC0, 0x80) << "a top inside a character at " << top;
        tops.push_back(top);
    }
    ASSERT_GT(tops.back(), 50000u);
    // Each top is where the row below the last top began.
    for (size_t i = 1; i < tops.size() && i < 200; ++i) {
        ShowUtf8(h, test::ViewOptions{}, tops[i - 1]);
        EXPECT_EQ(v.view.page.cellPos[cols], tops[i]) << i;
    }
    ShowUtf8(h, test::ViewOptions{}, tops.back());
    for (size_t i = tops.size() - 1; i > 0; --i) {
        ASSERT_TRUE(LineUp(v)) << i;
        ASSERT_EQ(v.view.topPos, tops[i - 1]) << i;
    }
}

// The word wrap measures a Russian word in cells.
TEST(Utf8Page, WordWrapMovesARussianWordWhole) {
    const std::string text = std::string(75, 'x') + " слово\n";
    test::ViewerHarness h(text);
    test::ViewOptions o;
    o.wordWrap = true;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 0), std::string(75, 'x'));
    EXPECT_EQ(test::TextRow(h, 1), "слово");
}

// With the text filter on, control bytes and C1 controls vanish but
// substitutes stay; with it off a C1 control shows as a substitute.
TEST(Utf8Page, TheFilterKeepsSubstitutes) {
    test::ViewerHarness h("a\x01" "b\xFF\u0085c\u00E9\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "ab\uFFFDc\u00E9");
    test::ViewOptions off;
    off.textFilter = false;
    ShowUtf8(h, off);
    EXPECT_EQ(test::TextRow(h, 0), "a\u263Ab\uFFFD\u00B7c\u00E9\u25D9");
}

}  // namespace
}  // namespace morlanta
