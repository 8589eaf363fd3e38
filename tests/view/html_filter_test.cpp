// The HTML filter inside the page builder: tags hidden as one blank, entities
// decoded from the two tables, tags and entities at and across the ends of
// the 25,000-byte blocks.
#include "view/html_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/file_window.h"
#include "platform/cp866.h"
#include "support/iconv_text.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// The HTML filter on; tagsOnly: it hides tags only, as the plain filter does.
void HtmlOn(ViewerHarness& h, bool wrap = true, bool tagsOnly = false) {
    ViewOptions o;
    o.wrap = wrap;
    ApplyOptions(h.v(), o);
    h.v().settings.htmlFilter = kOn;
    h.v().settings.optHtmlTagsOnly = FlagOf(tagsOnly);
}

// The plain filter's tests hold both with the filter hiding tags only and
// with it hiding comments, scripts, styles and the head too: none of their
// texts holds one.
class HtmlFilter : public ::testing::TestWithParam<bool> {
protected:
    void HtmlOn(ViewerHarness& h, bool wrap = true) { test::HtmlOn(h, wrap, GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(TagsOnlyOrAll, HtmlFilter, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "TagsOnly" : "All"; });

// The page that starts at `offset` of the first block, built on that block
// (so that a page near its end runs on into the next block).
void ShowFromFirstBlock(Viewer& v, uint16_t offset) {
    LoadBlockAt(v.file, v.system, 0);
    v.view.topPos = offset;
    v.view.topOffset = offset;
    v.view.topOffsetStale = false;
    Redraw(v);
}

TEST_P(HtmlFilter, TagsAndEntitiesOnOneRow) {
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

TEST_P(HtmlFilter, FilterOffShowsTheMarkUp) {
    ViewerHarness h("<b>&amp;</b>\n");
    ViewOptions o;
    ApplyOptions(h.v(), o);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "<b>&amp;</b>");
}

TEST_P(HtmlFilter, TagSpaceAndEntityTakeThePositionOfTheirLastByte) {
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
TEST_P(HtmlFilter, LessThanAtTheEndOfTheFileIsText) {
    ViewerHarness h("x < y");
    HtmlOn(h);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "x < y");
}

// What follows an entity at the block's end cannot be seen: it shows as text.
TEST_P(HtmlFilter, EntityThatReachesTheBlockEndShowsAsText) {
    for (const char* tail : {"&amp", "&amp;", "&#", "&#1040;", "&"}) {
        ViewerHarness h(std::string("x") + tail);
        HtmlOn(h);
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 0), std::string("x") + tail) << tail;
    }
}

// Lines of 50 bytes (48 characters, CR, LF): line k starts at 50k.
std::string Filler(int lines) { return FixedLines(lines, 48, "\r\n"); }

TEST_P(HtmlFilter, TagAcrossTheBlockBoundaryIsHiddenCompletely) {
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

TEST_P(HtmlFilter, TagWhoseCloseIsTheFirstByteOfTheNextBlock) {
    std::string text = Filler(499) + std::string(47, '.') + "<b";
    ASSERT_EQ(text.size(), 24999u);
    text += "b>c\r\n";  // the ">" is the first byte of the next block
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(47, '.') + " c");
    EXPECT_EQ(h.v().view.page.cellPos[47], 25000u);
}

TEST_P(HtmlFilter, AmpersandAndNumberSignAsTheLastBytesOfTheBlockShowAsText) {
    std::string text = Filler(499) + std::string(48, '.') + "&#";
    ASSERT_EQ(text.size(), 25000u);
    text += "1040;z\r\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(48, '.') + "&#1040;z");
}

TEST_P(HtmlFilter, EntityWhoseEndReachesTheBlockEndShowsAsText) {
    std::string text = Filler(499) + std::string(46, '.') + "&amp";
    ASSERT_EQ(text.size(), 25000u);
    text += ";z\r\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowFromFirstBlock(h.v(), 50 * 499);
    EXPECT_EQ(TextRow(h, 0), std::string(46, '.') + "&amp;z");
}

TEST_P(HtmlFilter, PageThatStartsInsideATagShowsItsRestAsText) {
    ViewerHarness h("<abcdef>text\nmore <i>x\n");
    HtmlOn(h);
    ShowAt(h.v(), 4);
    EXPECT_EQ(TextRow(h, 0), "def>text");
    EXPECT_EQ(TextRow(h, 1), "more  x");
}

// What is not text: comments, the content of scripts and styles, and of the
// head apart from its title, hidden as tags are; and with the filter set to
// hide tags only, the plain filter's page (worked out by hand from its rules).
TEST(HtmlHiding, CommentsScriptsStylesAndTheHead) {
    struct Case {
        const char* text;
        const char* hidden[3];  // rows with comments, scripts, styles and the head hidden
        const char* plain[3];   // rows with tags only hidden
    };
    const Case cases[] = {
        // A comment may hold ">"; the plain filter ends the tag there.
        {"a<!-- x > y -->b\n", {"a b", "", ""}, {"a  y -->b", "", ""}},
        // A comment spans lines; the plain filter finds no ">" within two.
        {"a<!--\none\ntwo\n-->b\nc\n", {"a b", "c", ""}, {"a<!--", "one", "two"}},
        {"a<!-->b\n", {"a b", "", ""}, {"a b", "", ""}},
        // A script holding "<" and ">" is hidden up to its end tag.
        {"x<script>if (a < b && c > d) f();\n</script>y\n", {"x  y", "", ""}, {"x if (a   d) f();", " y", ""}},
        {"x<SCRIPT type=\"text/javascript\">var s = '<b>';</Script >y\n", {"x  y", "", ""},
         {"x var s = ' '; y", "", ""}},
        {"<script>a='</scriptx>';</script>b\n", {"  b", "", ""}, {" a=' '; b", "", ""}},
        {"<style>\nbody { color: red; }\np > a { margin: 0 }\n</style>\nText\n", {"", "Text", ""},
         {"", "body { color: red; }", "p > a { margin: 0 }"}},
        // The head shows its title alone: no tag, white space or line end of it takes a cell.
        {"<html><head>\n<meta charset=\"utf-8\">\n<title>My Page</title>\n<link rel=stylesheet href=a.css>\n"
         "</head>\n<body>\n<p>Hello\n",
         {"   My Page", "", " Hello"}, {"", "", " My Page"}},
        {"<head><script>x<y</script><style>p{}</style><!-- c --><title>T</title></head>z\n", {"  T  z", "", ""},
         {"  x  p{}   T  z", "", ""}},
        {"<head><title>A &amp; B</title></head>\n", {"  A & B", "", ""}, {"  A & B", "", ""}},
        // Text that is not white space ends a head whose end tag is left out.
        {"<head><title>T</title>\nBody text\n", {"  T Body text", "", ""}, {"  T", "Body text", ""}},
        // Names are whole: a header is no head.
        {"<header>\nText\n</header>\n", {"", "Text", ""}, {"", "Text", ""}},
        // At the end of the file, where no end can follow, the plain filter's rules hold.
        {"a<!-- no end", {"a<!-- no end", "", ""}, {"a<!-- no end", "", ""}},
        {"a<!-- x > y", {"a  y", "", ""}, {"a  y", "", ""}},
        {"a<script>var x = 1;", {"a var x = 1;", "", ""}, {"a var x = 1;", "", ""}},
    };
    for (const Case& c : cases) {
        for (const bool tagsOnly : {false, true}) {
            ViewerHarness h(c.text);
            HtmlOn(h, true, tagsOnly);
            Redraw(h.v());
            for (int row = 0; row < 3; ++row) {
                EXPECT_EQ(TextRow(h, row), tagsOnly ? c.plain[row] : c.hidden[row])
                    << c.text << (tagsOnly ? " tags only, row " : " row ") << row;
            }
        }
    }
}

TEST(HtmlHiding, HiddenCommentTakesThePositionOfItsClose) {
    ViewerHarness h("ab<!-- > -->c\n");
    HtmlOn(h);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "ab c");
    EXPECT_EQ(h.v().view.page.cellPos[2], 11u);  // the ">" of "-->"
    EXPECT_EQ(h.v().view.page.cellPos[3], 12u);
}

// Texts that run from block to block: `head` up to the boundary at 25,000,
// `tail` after it; the page starts at the line of dots before `head`.
struct AcrossBlocks {
    const char* what;
    std::string head;
    std::string tail;
    const char* row1;  // the row after the filler's last line
    const char* row2;
};

std::string FillerTo(size_t size) {
    std::string text = Filler(499);
    text += std::string(size - text.size() - 2, '.') + "\r\n";
    return text;
}

TEST(HtmlHiding, HiddenPartsAcrossTheBlockBoundary) {
    const AcrossBlocks cases[] = {
        {"comment", "before<!-- one > two\r\nthree", "four > five -->after\r\nnext\r\n", "before after", "next"},
        {"comment whose \"-->\" the boundary cuts", "before<!-- one > two --", ">after\r\nnext\r\n", "before after",
         "next"},
        {"comment whose \"<!--\" the boundary cuts", "before<!", "-- one > two -->after\r\nnext\r\n",
         "before after", "next"},
        {"script", "x<script>if (a < b) {\r\n", "  c = d > e;\r\n}\r\n</script>y\r\nnext\r\n", "x  y", "next"},
        {"script whose end tag the boundary cuts", "x<script>if (a < b) c = d > e;</scr", "ipt>y\r\nnext\r\n",
         "x  y", "next"},
        {"script whose start tag the boundary cuts", "x<scr", "ipt>if (a < b) c = d > e;</script>y\r\nnext\r\n",
         "x  y", "next"},
        {"script start tag whose \">\" is in the next block", "x<script src=\"a.js\"",
         ">if (a < b) c = d > e;</script>y\r\nnext\r\n", "x  y", "next"},
        {"style in the head", "<head><title>T</title><style>p > a {\r\n",
         "margin: 0 }</style></head>y\r\nnext\r\n", "  T  y", "next"},
    };
    for (const AcrossBlocks& c : cases) {
        std::string text = FillerTo(25000 - c.head.size()) + c.head;
        ASSERT_EQ(text.size(), 25000u) << c.what;
        text += c.tail;
        ViewerHarness h(text);
        HtmlOn(h);
        ShowFromFirstBlock(h.v(), 50 * 499);  // the line of dots before `head`
        EXPECT_EQ(TextRow(h, 1), c.row1) << c.what;
        EXPECT_EQ(TextRow(h, 2), c.row2) << c.what;
        // The blank before the text that follows has the position of the ">" before it.
        const std::string row1 = c.row1;
        const size_t blank = row1.rfind(' ');
        const size_t after = text.find(row1.substr(blank + 1) + "\r\nnext");
        ASSERT_EQ(text[after - 1], '>') << c.what;
        EXPECT_EQ(h.v().view.page.cellPos[80 + blank], after - 1) << c.what;
    }
}

// Hidden content makes no rows, however long: the cuts of a line that runs on
// without a line end pass by inside it.
TEST(HtmlHiding, LongHiddenContentLeavesNoEmptyRows) {
    for (const bool wrap : {true, false}) {
        for (const char* open : {"<script>", "<style>", "<!--"}) {
            const std::string close = open[1] == '!' ? "-->" : std::string("</") + (open + 1);
            std::string text = "a" + std::string(open);
            for (int i = 0; i < 6000; ++i) text += i % 7 == 0 ? "<x>" : "v=1;";
            text += close + "b\nnext\n";
            ViewerHarness h(text);
            HtmlOn(h, wrap);
            Redraw(h.v());
            const std::string blanks = open[1] == '!' ? " " : "  ";
            EXPECT_EQ(TextRow(h, 0), "a" + blanks + "b") << open << " wrap " << wrap;
            EXPECT_EQ(TextRow(h, 1), "next") << open << " wrap " << wrap;
            // The next line down starts after the hidden part.
            EXPECT_GT(h.v().view.nextLinePos, text.size() - 10) << open << " wrap " << wrap;
        }
    }
}

// UnWrap mode: a comment, script or style that begins in the cut-off rest of
// a line hides its line ends there too, as it does on the row when the window
// is scrolled right to show it.
TEST(HtmlHiding, HiddenPartsInTheCutOffRestOfALine) {
    for (const char* open : {"<script>", "<!--", "<style>"}) {
        const std::string close = open[1] == '!' ? "-->" : std::string("</") + (open + 1);
        const std::string line = std::string(100, 'a') + open;
        const std::string text = line + "\nvar x = 1;\n" + close + "after\nnext\n";
        ViewerHarness h(text);
        HtmlOn(h, false);
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 0), std::string(79, 'a') + ">") << open;
        EXPECT_EQ(TextRow(h, 1), "next") << open;
        const std::string blanks = open[1] == '!' ? " " : "  ";
        h.v().view.columnOffset = 40;
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 0), "<" + std::string(59, 'a') + blanks + "after") << open;
        EXPECT_EQ(TextRow(h, 1), "<") << open;  // "next" lies left of the window
        // Tags only, the lines inside show.
        h.v().view.columnOffset = 0;
        h.v().settings.optHtmlTagsOnly = kOn;
        Redraw(h.v());
        EXPECT_EQ(TextRow(h, 1), "var x = 1;") << open;
    }
}

TEST(HtmlHiding, HiddenPartsInTheCutOffRestOfALineAcrossTheBlockBoundary) {
    struct Case {
        const char* what;
        std::string head;  // the end of the long line's first part, up to 25,000
        std::string tail;
    };
    const Case cases[] = {
        {"comment", "<!-- one\r\n", "two --> z\r\nnext\r\n"},
        {"comment whose \"<!--\" the boundary cuts", "<!", "-- one\r\ntwo --> z\r\nnext\r\n"},
        {"comment whose \"-->\" the boundary cuts", "<!-- one\r\ntwo --", "> z\r\nnext\r\n"},
        {"script whose end tag the boundary cuts", "<script>x<y;\r\n</scr", "ipt> z\r\nnext\r\n"},
    };
    for (const Case& c : cases) {
        std::string text = Filler(498) + std::string(100 - c.head.size(), 'a') + c.head;
        ASSERT_EQ(text.size(), 25000u) << c.what;
        text += c.tail;
        ViewerHarness h(text);
        HtmlOn(h, false);
        ShowFromFirstBlock(h.v(), 50 * 497);
        EXPECT_EQ(TextRow(h, 1), std::string(79, 'a') + ">") << c.what;
        EXPECT_EQ(TextRow(h, 2), "next") << c.what;
    }
}

// A page that starts inside a script (after a jump) knows nothing of the
// start tag before it: the script's rest shows as text, as a tag's rest does.
TEST(HtmlHiding, PageThatStartsInsideAScriptShowsItsRestAsText) {
    const std::string text = "<script>\nvar a;\nvar b;\n</script>\nText\n";
    ViewerHarness h(text);
    HtmlOn(h);
    ShowAt(h.v(), text.find("var b"));
    EXPECT_EQ(TextRow(h, 0), "var b;");
    EXPECT_EQ(TextRow(h, 1), "");
    EXPECT_EQ(TextRow(h, 2), "Text");
    ShowAt(h.v(), 0);
    EXPECT_EQ(TextRow(h, 0), "");
    EXPECT_EQ(TextRow(h, 1), "Text");
}

// The rows a step up walked belong to the setting they were walked with.
TEST(HtmlHiding, StepUpAfterTheSettingChangesWalksItsOwnRows) {
    // Hidden, the script takes 20 bytes and two cells: rows start at 0, 98,
    // 178. Tags only it takes 20 bytes and five cells: rows at 0, 95, 175.
    ViewerHarness h("<script>abc</script>" + std::string(200, 'w') + "\nnext\n");
    HtmlOn(h);
    ShowAt(h.v(), 178);
    ASSERT_TRUE(LineUp(h.v()));
    EXPECT_EQ(h.v().view.topPos, 98u);
    h.v().settings.optHtmlTagsOnly = kOn;
    ASSERT_TRUE(LineUp(h.v()));
    EXPECT_EQ(h.v().view.topPos, 95u);
    EXPECT_EQ(TextRow(h, 0), std::string(80, 'w'));
}

// Where a text holds no comment, script, style, head or title, both settings
// give the same page cell for cell, over random mark-up of one and more
// blocks, with names that begin like theirs near the ends of the blocks.
TEST(HtmlHiding, WithoutSuchElementsBothSettingsGiveTheSamePage) {
    static const char* const pieces[] = {
        "<b>", "</b>", "<a href=\"x\">", "<", ">", "&amp;", "&#1040;", "\r\n", "\n", " ", "word", "<br>",
        "<bo", "<s", "<h", "<t", "<!", "<!-", "</h", "</t", "<sc", "<hea", "<p\nclass=x>", "x->",
    };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        std::string text;
        const size_t size = seed % 2 == 0 ? 50000 + rng() % 2000 : 3000;
        while (text.size() < size) text += pieces[rng() % std::size(pieces)];
        for (FilePos top : {FilePos{0}, FilePos{24000 + rng() % 1000}, FilePos{rng() % size}}) {
            std::string pages[2];
            std::vector<FilePos> positions[2];
            for (const bool tagsOnly : {false, true}) {
                ViewerHarness h(text);
                HtmlOn(h, seed % 3 != 0, tagsOnly);
                ShowAt(h.v(), std::min<FilePos>(top, size - 1));
                const PageBuffers& page = h.v().view.page;
                pages[tagsOnly].assign(page.pageChars, page.pageChars + page.textCells);
                positions[tagsOnly].assign(page.cellPos, page.cellPos + page.textCells);
                positions[tagsOnly].push_back(h.v().view.nextLinePos);
            }
            EXPECT_EQ(pages[0], pages[1]) << "seed " << seed << " top " << top;
            EXPECT_EQ(positions[0], positions[1]) << "seed " << seed << " top " << top;
        }
    }
}

TEST(HtmlTables, TablesHoldTheirEntriesInOrder) {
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
TEST(HtmlTables, NumericEntitiesAreTheCp866CharactersOfTheirCodePoints) {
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
