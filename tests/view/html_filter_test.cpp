// The HTML filter inside the page builder: tags hidden as one blank, entities
// decoded from the two tables, tags and entities at and across the ends of
// the 25,000-byte blocks.
#include "view/html_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "files/file_window.h"
#include "platform/cp866.h"
#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

void HtmlOn(ViewerHarness& h, bool wrap = true) {
    ViewOptions o;
    o.wrap = wrap;
    ApplyOptions(h.v(), o);
    h.v().settings.htmlFilter = kOn;
}

// The page that starts at `offset` of the first block, built on that block
// (so that a page near its end runs on into the next block).
void ShowFromFirstBlock(Viewer& v, uint16_t offset) {
    LoadBlockAt(v, 0);
    v.view.topPos = offset;
    v.view.topOffset = offset;
    v.view.topOffsetStale = false;
    Redraw(v);
}

TEST(HtmlFilter, TagsAndEntitiesOnOneRow) {
    struct Case {
        const char* text;
        const char* row0;
        const char* row1;
    };
    const Case cases[] = {
        {"<b>word</b>\n", " word", ""},
        {"x<b>word</b>y\n", "x word y", ""},
        // A "<" that no ">" follows on its line or the next is text.
        {"a < b\nc d\ne\n", "a < b", "c d"},
        // One that is followed on the next line hides everything up to it.
        {"a < b\nc > d\ne\n", "a   d", "e"},
        {"&nbsp;&amp;&copy;\n", " &c", ""},
        {"[&NBSP;] [&Nbsp;]\n", "[ ] [&Nbsp;]", ""},
        {"&Agrave;&yuml;&cedil; &#1040;&#9552;&#8470;\n", "Ая\u0451 А═№", ""},
        {"&amp x\n", "& x", ""},
        {"&ampersand\n", "&ersand", ""},
        // The first numeric entry whose digits begin the number wins: 34.
        {"&#3412;\n", "\"12;", ""},
        // Decoded characters are not tags, and an entity is decoded once.
        {"&lt;b&gt;\n", "<b>", ""},
        {"&amp;lt;\n", "&lt;", ""},
        {"&;&#;&#x41;&unknown;\n", "&;&#;&#x41;&unknown;", ""},
        {"&RAQUO;&laquo;&middot;&sect;&rvbar;\n", "><\u00B7$|", ""},
        // A tag spanning two lines joins them.
        {"one<a\nhref=x>two\nthree\n", "one two", "three"},
        // A tag right after a line end, and an empty tag.
        {"a\n<p>b<>c\n", "a", " b c"},
    };
    for (const Case& c : cases) {
        ViewerHarness h(Utf8ToCp866(c.text));
        HtmlOn(h);
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 0), c.row0) << c.text;
        EXPECT_EQ(TextRow(h, 1), c.row1) << c.text;
    }
}

TEST(HtmlFilter, FilterOffShowsTheMarkUp) {
    ViewerHarness h("<b>&amp;</b>\n");
    ViewOptions o;
    ApplyOptions(h.v(), o);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "<b>&amp;</b>");
}

TEST(HtmlFilter, TagSpaceAndEntityTakeThePositionOfTheirLastByte) {
    ViewerHarness h("ab<i>c&lt;d\n");
    HtmlOn(h);
    Redraw(h.v());
    const PageBuffers& page = h.v().view.page;
    EXPECT_EQ(TextRow(h, 0), "ab c<d");
    EXPECT_EQ(page.cellPos[1], 1u);
    EXPECT_EQ(page.cellPos[2], 4u);  // the ">" of <i>
    EXPECT_EQ(page.cellPos[3], 5u);
    EXPECT_EQ(page.cellPos[4], 9u);  // the ";" of &lt;
    EXPECT_EQ(page.cellPos[5], 10u);
    // Without the semicolon the name's last byte.
    ViewerHarness g("&lt x\n");
    HtmlOn(g);
    Redraw(g.v());
    EXPECT_EQ(g.v().view.page.cellPos[0], 2u);
}

// At the end of the file no ">" can follow any more: the "<" is text.
TEST(HtmlFilter, LessThanAtTheEndOfTheFileIsText) {
    ViewerHarness h("x < y");
    HtmlOn(h);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "x < y");
}

// What follows an entity at the block's end cannot be seen: it shows as text.
TEST(HtmlFilter, EntityThatReachesTheBlockEndShowsAsText) {
    for (const char* tail : {"&amp", "&amp;", "&#", "&#1040;", "&"}) {
        ViewerHarness h(std::string("x") + tail);
        HtmlOn(h);
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 0), std::string("x") + tail) << tail;
    }
}

// Lines of 50 bytes (48 characters, CR, LF): line k starts at 50k.
std::string Filler(int lines) { return FixedLines(lines, 48, "\r\n"); }

TEST(HtmlFilter, TagAcrossTheBlockBoundaryIsHiddenCompletely) {
    // The tag runs from 24,995 to 25,006; "before" ends at 24,994.
    std::string text = Filler(499) + std::string(39, '.') + "before";
    ASSERT_EQ(text.size(), 24995u);
    text += "<a href=\"x\">";  // 12 bytes: the ">" at 25,006
    text += "after\r\nnext line\r\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 498);
    EXPECT_EQ(TextRow(h, 0), FixedLines(499, 48, "").substr(498 * 48, 48));
    EXPECT_EQ(TextRow(h, 1), std::string(39, '.') + "before after");
    EXPECT_EQ(TextRow(h, 2), "next line");
    EXPECT_EQ(h.v().file.windowStart, 25000u);
    // The blank stands for the tag with the position of its ">".
    EXPECT_EQ(h.v().view.page.cellPos[80 + 45], 25006u);
    EXPECT_EQ(h.v().view.page.cellPos[80 + 46], 25007u);
}

TEST(HtmlFilter, TagWhoseCloseIsTheFirstByteOfTheNextBlock) {
    std::string text = Filler(499) + std::string(47, '.') + "<b";
    ASSERT_EQ(text.size(), 24999u);
    text += "b>c\r\n";  // the ">" is the first byte of the next block
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(47, '.') + " c");
    EXPECT_EQ(h.v().view.page.cellPos[47], 25000u);
}

TEST(HtmlFilter, AmpersandAndNumberSignAsTheLastBytesOfTheBlockShowAsText) {
    std::string text = Filler(499) + std::string(48, '.') + "&#";
    ASSERT_EQ(text.size(), 25000u);
    text += "1040;z\r\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(48, '.') + "&#1040;z");
}

TEST(HtmlFilter, EntityWhoseEndReachesTheBlockEndShowsAsText) {
    std::string text = Filler(499) + std::string(46, '.') + "&amp";
    ASSERT_EQ(text.size(), 25000u);
    text += ";z\r\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(46, '.') + "&amp;z");
}

TEST(HtmlFilter, PageThatStartsInsideATagShowsItsRestAsText) {
    ViewerHarness h("<abcdef>text\nmore <i>x\n");
    HtmlOn(h);
    ShowAt(h.v(), 4);
    EXPECT_EQ(TextRow(h, 0), "def>text");
    EXPECT_EQ(TextRow(h, 1), "more  x");
}

TEST(HtmlFilter, TablesHoldTheirEntriesInOrder) {
    ASSERT_EQ(NamedEntityCount(), 95);
    ASSERT_EQ(NumericEntityCount(), 131);
    const Entity* named = NamedEntities();
    EXPECT_STREQ(named[0].name, "nbsp");
    EXPECT_STREQ(named[14].name, "middot");
    EXPECT_STREQ(named[15].name, "NBSP");
    EXPECT_STREQ(named[30].name, "Agrave");
    EXPECT_STREQ(named[93].name, "yuml");
    EXPECT_STREQ(named[94].name, "cedil");
    for (int i = 0; i < NamedEntityCount(); ++i) {
        EXPECT_EQ(named[i].length, std::string(named[i].name).size());
        EXPECT_GE(named[i].length, 1);
        EXPECT_LE(named[i].length, 6);
    }
    // The Latin-1 letter names stand for the bytes C0h..FFh of code page 1251.
    for (int i = 0; i < 64; ++i) {
        std::string utf8;
        ASSERT_TRUE(IconvToUtf8(std::string(1, static_cast<char>(0xC0 + i)), "CP1251", utf8));
        EXPECT_EQ(named[30 + i].replacement, static_cast<uint8_t>(InCharset(utf8, "CP866")[0])) << named[30 + i].name;
    }
}

// Apart from the first seven look-alikes, a numeric entity is the CP 866
// character of its code point.
TEST(HtmlFilter, NumericEntitiesAreTheCp866CharactersOfTheirCodePoints) {
    const Entity* numeric = NumericEntities();
    EXPECT_STREQ(numeric[0].name, "160");
    EXPECT_STREQ(numeric[7].name, "1025");
    EXPECT_STREQ(numeric[130].name, "9632");
    for (int i = 7; i < NumericEntityCount(); ++i) {
        const unsigned cp = static_cast<unsigned>(std::stoul(numeric[i].name));
        std::string utf8;
        if (cp < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        }
        std::string cp866;
        ASSERT_TRUE(IconvFromUtf8(utf8, "CP866", cp866)) << cp;
        EXPECT_EQ(numeric[i].replacement, static_cast<uint8_t>(cp866[0])) << numeric[i].name;
    }
}

}  // namespace
}  // namespace morlanta::test
