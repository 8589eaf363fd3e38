// Files of a few megabytes: one line without any line end, and binary bytes,
// viewed and scrolled to both ends and back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/view_fixtures.h"
#include "support/view_fuzz.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

std::string Alphabet(size_t n) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// The line is cut every 10,000 bytes, 125 rows of 80 columns: the rows start
// at 80 k throughout. The row that holds 159,988, two bytes before the end,
// starts at 159,920 and is the last row of the page, 70 letters long.
TEST(LargeFile, WrappedLineWithoutLineEndScrollsScreenLineByScreenLine) {
    const size_t size = 159990;
    const std::string text = Alphabet(size);
    ViewerHarness h(text);
    ApplyOptions(h.v(), {});
    Viewer& v = h.v();
    Redraw(v);
    std::string why;
    EndOfFile(v);
    ASSERT_TRUE(CheckViewPage(h, text, why)) << why;
    const FilePos lastRow = 159920;
    EXPECT_EQ(v.view.topPos, lastRow - 22 * 80);
    EXPECT_EQ(TextRow(h, 22), text.substr(lastRow));
    ASSERT_TRUE(LineUp(v));
    EXPECT_EQ(v.view.topPos, lastRow - 23 * 80);
    ASSERT_TRUE(LineDown(v));
    EXPECT_EQ(v.view.topPos, lastRow - 22 * 80);
    // The page shows the end of the file: no line down.
    EXPECT_FALSE(LineDown(v));
    TenPagesUp(v);
    EXPECT_EQ(v.view.topPos, lastRow - 22 * 80 - 230 * 80);
    ASSERT_TRUE(CheckViewPage(h, text, why)) << why;
    StartOfFile(v);
    EXPECT_EQ(TextRow(h, 0), text.substr(0, 80));
    TenPagesDown(v);
    EXPECT_EQ(v.view.topPos, 230u * 80);
    ASSERT_TRUE(CheckViewPage(h, text, why)) << why;
}

// UnWrap mode: the line is cut after its first 10,000 bytes and then every
// 500, each piece a row of its own; the last piece, 2,999,500 on, ends at the
// LF. The rest of a row's piece is what End of line scrolls to.
TEST(LargeFile, UnWrappedLineWithoutLineEndStaysBounded) {
    const std::string text = Alphabet(3000000) + "\n";
    ViewerHarness h(text);
    ViewOptions o;
    o.wrap = false;
    ApplyOptions(h.v(), o);
    Viewer& v = h.v();
    Redraw(v);
    EXPECT_EQ(TextRow(h, 0), text.substr(0, 79) + ">");
    ASSERT_TRUE(LineDown(v));
    EXPECT_EQ(v.view.topPos, 10000u);
    EXPECT_EQ(TextRow(h, 0), text.substr(10000, 79) + ">");
    EndOfFile(v);
    const FilePos top = 2999500 - 22 * 500;
    EXPECT_EQ(v.view.topPos, top);
    EXPECT_EQ(TextRow(h, 0), text.substr(top, 79) + ">");
    EXPECT_EQ(TextRow(h, 22), text.substr(2999500, 79) + ">");
    // 500 bytes a row: 79 shown, one under the stopper; on the last row the
    // page ends there and the rest is counted from the next byte.
    EXPECT_EQ(v.view.cutRest, 500 - 80);
    EndOfLine(v);
    EXPECT_EQ(v.view.columnOffset, 500 - 79);
    StartOfLine(v);
    Right40(v);
    EXPECT_EQ(TextRow(h, 0), "<" + text.substr(top + 41, 78) + ">");
    std::string why;
    ASSERT_TRUE(CheckViewPage(h, text, why)) << why;
}

TEST(LargeFile, BinaryBytesViewAndScrollInEveryMode) {
    std::mt19937 rng(866);
    std::string text(3 * 1024 * 1024, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    for (int mode = 0; mode < 4; ++mode) {
        ViewerHarness h(text);
        ViewOptions o;
        o.wrap = mode & 1;
        o.textFilter = mode & 2;
        ApplyOptions(h.v(), o);
        Viewer& v = h.v();
        Redraw(v);
        std::string why;
        void (*moves[])(Viewer&) = {PageDownCommand, TenPagesDown, LineUpCommand, EndOfFile, PageUpCommand,
                                    LineUpCommand,   TenPagesUp,   BackToLast,    StartOfFile, LineDownCommand};
        for (auto move : moves) {
            move(v);
            ASSERT_TRUE(CheckViewPage(h, text, why)) << "mode " << mode << ": " << why;
        }
        PercentPosition(v, 50);
        Redraw(v);
        ASSERT_TRUE(CheckViewPage(h, text, why)) << why;
        EXPECT_EQ(v.view.topPos, text.size() / 2);
    }
}

}  // namespace
}  // namespace morlanta::test
