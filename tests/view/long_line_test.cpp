// Steps up in lines far longer than a block, and pages of bytes the text
// filter hides: every step reads a bounded part of the file, and a step up
// followed by a step down comes back to the same rows. Positions are worked
// out by hand from 80-column rows of one byte per column.
#include <gtest/gtest.h>

#include <string>

#include "support/view_fixtures.h"
#include "support/view_fuzz.h"
#include "files/charsets.h"
#include "view/page_builder.h"
#include "view/scrolling.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

std::string Letters(size_t n) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

struct Scroll {
    explicit Scroll(const std::string& text, ViewOptions o = {}) : h(text) {
        ApplyOptions(h.v(), o);
        Redraw(h.v());
    }
    Viewer& v() { return h.v(); }
    FilePos Top() { return h.v().view.topPos; }
    ViewerHarness h;
};

// "x\n" and then one line: its rows start at 2 + 80 k as long as the line's
// start is no more than 12,500 bytes above the top; farther, the row above
// is the one that ends at the top, 80 bytes above it.
TEST(LongLine, StepUpCountsRowsFromTheLineStartOrFromTheTop) {
    struct Case {
        const char* name;
        size_t lineLength;
        FilePos top;
        FilePos up;      // after one line up
        FilePos pageUp;  // after one page up from the top
    };
    const Case cases[] = {
        {"line start 8,000 above: rows from the line start", 40000, 2 + 100 * 80, 2 + 99 * 80, 2 + 77 * 80},
        {"top inside a row, start near: the row that holds it", 40000, 2 + 100 * 80 + 37, 2 + 100 * 80,
         2 + 78 * 80},
        {"line start 80,000 above: rows from the top", 200000, 2 + 1000 * 80, 2 + 999 * 80, 2 + 977 * 80},
        {"top inside a row, start far: rows end at the top", 200000, 2 + 1000 * 80 + 37, 2 + 999 * 80 + 37,
         2 + 977 * 80 + 37},
        {"line start 12,500 above: still the line start", 40000, 2 + 12500, 2 + 156 * 80, 2 + 134 * 80},
        // The first step up is counted from the top; from there the line's
        // start is near enough and the row that holds 12,423 starts at 12,402.
        {"line start 12,501 above: rows from the top", 40000, 2 + 12501, 2 + 12501 - 80, 2 + 155 * 80 - 21 * 80},
    };
    for (const Case& c : cases) {
        const std::string text = "x\n" + Letters(c.lineLength) + "\n";
        for (bool pages : {false, true}) {
            Scroll s(text);
            ShowAt(s.v(), c.top);
            ASSERT_EQ(s.Top(), c.top) << c.name;
            if (pages) {
                ASSERT_TRUE(PageUp(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.pageUp) << c.name;
            } else {
                ASSERT_TRUE(LineUp(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.up) << c.name;
            }
        }
    }
}

// Up then down, line by line and page by page, returns to every top on the
// way where the rows are of equal length; the first top is a row start that
// pages down reached from a jump into the line. Where TABs and word wrap make
// rows of unequal length a step up may take the row that holds the top, but
// every step still moves and the page stays whole.
TEST(LongLine, UpThenDownComesBackToTheSameRows) {
    std::string tabbed = Letters(300000);
    for (size_t i = 7; i < tabbed.size(); i += 53) tabbed[i] = '\t';
    std::string words = Letters(300000);
    for (size_t i = 5; i < words.size(); i += 7 + i % 5) words[i] = ' ';
    struct Case {
        const char* name;
        std::string text;
        bool wordWrap;
        bool sameRows;
    };
    const Case cases[] = {
        {"letters", Letters(300000), false, true},
        {"words", words, false, true},
        {"TABs", tabbed, false, false},
        {"words, word wrap", words, true, false},
    };
    for (const Case& c : cases) {
        ViewOptions o;
        o.wordWrap = c.wordWrap;
        Scroll s(c.text, o);
        ShowAt(s.v(), 200000);
        ASSERT_TRUE(PageDown(s.v()));
        ASSERT_TRUE(PageDown(s.v()));
        std::vector<FilePos> tops{s.Top()};
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(LineUp(s.v())) << c.name;
            ASSERT_LT(s.Top(), tops.back()) << c.name;
            tops.push_back(s.Top());
        }
        std::string why;
        ASSERT_TRUE(CheckViewPage(s.h, c.text, why)) << c.name << ": " << why;
        for (int i = 29; i >= 0; --i) {
            ASSERT_TRUE(LineDown(s.v())) << c.name;
            if (c.sameRows) {
                EXPECT_EQ(s.Top(), tops[i]) << c.name << " down to " << i;
            } else {
                EXPECT_GT(s.Top(), tops[i + 1]) << c.name << " down to " << i;
            }
        }
        const FilePos start = s.Top();
        ASSERT_TRUE(PageUp(s.v()));
        ASSERT_TRUE(PageUp(s.v()));
        EXPECT_LT(s.Top(), start) << c.name;
        ASSERT_TRUE(PageDown(s.v()));
        ASSERT_TRUE(PageDown(s.v()));
        if (c.sameRows) {
            EXPECT_EQ(s.Top(), start) << c.name;
        }
        ASSERT_TRUE(CheckViewPage(s.h, c.text, why)) << c.name << ": " << why;
    }
}

// A UTF-8 line of two-byte letters (U+0430, D0 B0): a row is 160 bytes, and
// every step up lands on the first byte of a character.
TEST(LongLine, Utf8RowsStartOnCharacters) {
    std::string text = "x\n";
    for (int i = 0; i < 150000; ++i) text += "\xD0\xB0";
    Scroll s(text);
    s.v().settings.charset = kCharsetUtf8;
    const FilePos top = 2 + 1001 * 160;
    ShowAt(s.v(), top);
    std::vector<FilePos> tops{s.Top()};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(LineUp(s.v()));
        EXPECT_EQ(s.Top(), top - (i + 1) * 160u);
        tops.push_back(s.Top());
    }
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(LineDown(s.v()));
        EXPECT_EQ(s.Top(), tops[i]);
    }
    ASSERT_TRUE(PageUp(s.v()));
    EXPECT_EQ(s.Top(), top - 23u * 160);
    EXPECT_EQ((s.Top() - 2) % 2, 0u);
}

// A file of NUL bytes with the text filter on: the first page stops after the
// first block and sixteen more, and each line down goes on from where the
// last build stopped. End shows the end: the page up from there passes the
// hidden bytes. With the filter off the NUL bytes are shown and fill the page.
TEST(LongLine, HiddenBytesStopThePageAfterSeventeenBlocks) {
    const std::string text = std::string(2000000, '\0') + "end\n";
    Scroll s(text);
    EXPECT_EQ(s.Top(), 0u);
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 425000u);
    ASSERT_TRUE(LineDown(s.v()));
    EXPECT_EQ(s.Top(), 850000u);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_LT(s.Top(), 850000u);
    EndOfFile(s.v());
    EXPECT_EQ(TextRow(s.h, 0), "end");

    ViewOptions o;
    o.textFilter = false;
    Scroll shown(text, o);
    ASSERT_TRUE(LineDown(shown.v()));
    EXPECT_EQ(shown.Top(), 80u);
}

}  // namespace
}  // namespace morlanta::test
