// Scrolling through the view routines: lines, pages, ten pages, the ends of
// the file, Backspace, the horizontal moves, margin, tab size and percent
// positions. Expected positions are worked out from the generated texts.
#include <gtest/gtest.h>

#include <string>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// Runs the view commands on generated texts and compares the top position and the drawn rows with
// offsets worked out from the line lengths. The helper applies the options and then draws once, so
// a command starts from a built page; after it, Top() gives the byte offset of the first row and
// Row() the text on screen. The default 80 x 25 screen has 23 text rows, and a line of 10
// characters plus LF takes 11 bytes, so line n starts at n * 11. The viewer keeps the place
// Backspace returns to between commands, so the order of calls within a test matters.
struct Scroll {
    explicit Scroll(const std::string& text, ViewOptions o = {}, int cols = 80, int rows = 25)
        : h(text, cols, rows) {
        ApplyOptions(h.v(), o);
        Redraw(h.v());
    }
    Viewer& v() { return h.v(); }
    FilePos Top() { return h.v().view.topPos; }
    std::string Row(int textRow) const { return TextRow(h, textRow); }
    ViewerHarness h;
};

// Wrapping is on in a default ViewOptions, so tests of cut lines and of the horizontal moves have
// to turn it off.
ViewOptions UnWrapped() {
    ViewOptions o;
    o.wrap = false;
    return o;
}

TEST(Scrolling, LineDownAndUpOverEmptyLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<FilePos> tops;  // the line starts, from the first
    };
    // 2400 lines of 11 bytes and 2200 lines of 12 bytes both give 26,400, so the two padded cases
    // start at the same offset and differ only in their line ends.
    const std::string lfPad = FixedLines(2400, 10, "\n");         // 26,400 bytes: past the first block
    const std::string crlfPad = FixedLines(2200, 10, "\r\n");     // 26,400 bytes
    // Lines after the tested ones, so that the page never reaches the end.
    const std::string lfTail = FixedLines(30, 10, "\n");
    const std::string crlfTail = FixedLines(30, 10, "\r\n");
    // An empty line is as long as its line end: after "a" and CR LF at 0 the next starts are 3, 5
    // and 7, against 2, 3 and 4 with LF alone. A step that took CR and LF for two line ends would
    // stop in between.
    std::vector<Case> cases = {
        {"LF", "a\n\n\nb\n" + lfTail, {0, 2, 3, 4}},
        {"CR LF", "a\r\n\r\n\r\nb\r\n" + crlfTail, {0, 3, 5, 7}},
        {"LF beyond the first block", lfPad + "a\n\n\nb\n" + lfTail, {26400, 26402, 26403, 26404}},
        {"CR LF beyond the first block", crlfPad + "a\r\n\r\n\r\nb\r\n" + crlfTail, {26400, 26403, 26405, 26407}},
    };
    for (bool wrap : {true, false}) {
        for (const Case& c : cases) {
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(c.text, o);
            ShowAt(s.v(), c.tops[0]);
            for (size_t i = 1; i < c.tops.size(); ++i) {
                EXPECT_TRUE(LineDown(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.tops[i]) << c.name << " down " << i;
            }
            // The index is unsigned, so it is tested before it is decremented: with four tops the
            // body runs for 2, 1 and 0 and the loop ends without using a wrapped index.
            for (size_t i = c.tops.size() - 1; i-- > 0;) {
                EXPECT_TRUE(LineUp(s.v())) << c.name;
                EXPECT_EQ(s.Top(), c.tops[i]) << c.name << " up to " << i;
            }
        }
    }
}

TEST(Scrolling, UpAtTheFirstLineDoesNothingAndBackspaceStays) {
    Scroll s(FixedLines(50, 10, "\n"));
    LineDown(s.v());
    LineUp(s.v());
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_FALSE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 0u);
    BackToLast(s.v());
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_EQ(s.Row(0), "L0000.....");
}

TEST(Scrolling, UpFromTheMiddleOfAWrappedLineGoesOneScreenLineUp) {
    Scroll s("short\n" + std::string(300, 'a') + "\nend\n");
    // The long line starts at 6 and its rows at 6, 86, 166 and 246. The view opens on the third
    // row, and Up has to find the row starts by counting from the line's start in steps of 80.
    ShowAt(s.v(), 6 + 160);
    EXPECT_EQ(s.Row(0), std::string(80, 'a'));
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 6u + 80);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 6u);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_EQ(s.Row(0), "short");
}

TEST(Scrolling, UnWrapUpFromTheMiddleOfALineGoesToItsStart) {
    Scroll s("short\n" + std::string(300, 'a') + "\nend\n", UnWrapped());
    // Without wrapping a line has one start, so Up from 166 goes to 6, neither to 86 nor on to the
    // line before.
    ShowAt(s.v(), 6 + 160);
    ASSERT_TRUE(LineUp(s.v()));
    EXPECT_EQ(s.Top(), 6u);
}

TEST(Scrolling, DownStopsAtTheEndOfTheFile) {
    // 30 lines on 23 text rows: with a final line end the last line stops on
    // the second-to-last row, without one on the last row.
    struct Case {
        std::string text;
        int lastTopLine;
    } cases[] = {
        {FixedLines(30, 10, "\n"), 30 - 22},
        {FixedLines(30, 10, "\r\n"), 30 - 22},
        {FixedLines(29, 10, "\n") + "L0029.....", 30 - 23},
    };
    for (bool wrap : {true, false}) {
        for (const Case& c : cases) {
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(c.text, o);
            int moves = 0;
            while (LineDown(s.v()) && moves < 100) ++moves;
            EXPECT_EQ(moves, c.lastTopLine);
            EXPECT_EQ(s.Row(0).substr(0, 5), "L" + std::string(c.lastTopLine < 10 ? "000" : "00") +
                                                  std::to_string(c.lastTopLine));
            EXPECT_EQ(s.Row(29 - c.lastTopLine), "L0029.....");
            FilePos top = s.Top();
            EXPECT_FALSE(LineDown(s.v()));
            EXPECT_EQ(s.Top(), top);
        }
    }
}

TEST(Scrolling, PageDownAndUpStepByTheTextRows) {
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        for (bool wrap : {true, false}) {
            // 31 bytes with LF, 32 with CR LF; twelve pages of 23 lines then end at 8,556 or
            // 8,832.
            const FilePos lineBytes = static_cast<FilePos>(30 + end.size());
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(FixedLines(3000, 30, end), o);  // about 96,000 bytes: four blocks
            for (int i = 1; i <= 12; ++i) {
                ASSERT_TRUE(PageDown(s.v()));
                EXPECT_EQ(s.Top(), static_cast<FilePos>(i * 23) * lineBytes) << "PgDn " << i;
            }
            char label[16];
            std::snprintf(label, sizeof label, "L%04d", 12 * 23);
            EXPECT_EQ(s.Row(0).substr(0, 5), label);
            // Pages share no line, so going up meets the same tops in reverse, and the last
            // successful step lands exactly on 0, where PageUp refuses.
            for (int i = 11; i >= 0; --i) {
                ASSERT_TRUE(PageUp(s.v()));
                EXPECT_EQ(s.Top(), static_cast<FilePos>(i * 23) * lineBytes) << "PgUp to " << i;
            }
            EXPECT_FALSE(PageUp(s.v()));
        }
    }
}

TEST(Scrolling, PageDownAtTheEndRedrawsAndRefuses) {
    Scroll s(FixedLines(40, 10, "\n"));
    ASSERT_TRUE(PageDown(s.v()));
    // Near the end whole pages are built: the steps stop at the last page.
    EXPECT_EQ(s.Top(), 18u * 11);
    EXPECT_TRUE(s.v().file.atEndOfFile);
    EXPECT_FALSE(PageDown(s.v()));
    EXPECT_EQ(s.Top(), 18u * 11);
    EXPECT_EQ(s.Row(21), "L0039.....");
}

TEST(Scrolling, BackspaceReturnsOverTheWholeCommandAndBackAgain) {
    Scroll s(FixedLines(200, 10, "\n"));
    ASSERT_TRUE(PageDown(s.v()));
    ASSERT_TRUE(PageDown(s.v()));
    EXPECT_EQ(s.Top(), 46u * 11);
    BackToLast(s.v());
    EXPECT_EQ(s.Top(), 23u * 11);
    EXPECT_EQ(s.Row(0), "L0023.....");
    BackToLast(s.v());
    EXPECT_EQ(s.Top(), 46u * 11);
    EXPECT_EQ(s.Row(0), "L0046.....");
}

TEST(Scrolling, BackspaceRestoresColumnAndMargin) {
    Scroll s(FixedLines(200, 100, "\n"), UnWrapped());
    Right40(s.v());
    MarginPlus(s.v());
    PageDown(s.v());
    StartOfLine(s.v());
    MarginMinus(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 0);
    BackToLast(s.v());
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_EQ(s.v().view.columnOffset, 40);
    EXPECT_EQ(s.v().settings.leftMargin.get(), 1);
}

TEST(Scrolling, EndOfFile) {
    {
        Scroll s("ten bytes\n");
        // A file with fewer bytes than the screen has text rows cannot fill a page, so End leaves
        // the top at 0.
        EndOfFile(s.v());
        EXPECT_EQ(s.Top(), 0u);
        EXPECT_EQ(s.Row(0), "ten bytes");
    }
    for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
        for (bool wrap : {true, false}) {
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(FixedLines(5000, 10, end), o);  // 55,000 or 60,000 bytes
            EndOfFile(s.v());
            EXPECT_EQ(s.Top(), static_cast<FilePos>(5000 - 23) * static_cast<FilePos>(10 + end.size()));
            EXPECT_EQ(s.Row(22), "L4999.....");
            BackToLast(s.v());
            EXPECT_EQ(s.Top(), 0u);
        }
    }
}

TEST(Scrolling, EndOfFileWithoutFinalLineEndPutsTheLastLineOnTheLastRow) {
    Scroll s(FixedLines(99, 10, "\n") + "L0099.....");
    EndOfFile(s.v());
    EXPECT_EQ(s.Row(22), "L0099.....");
    EXPECT_EQ(s.Row(0), "L0077.....");
}

TEST(Scrolling, StartOfFile) {
    Scroll s(FixedLines(5000, 10, "\n"));
    EndOfFile(s.v());
    StartOfFile(s.v());
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_EQ(s.Row(0), "L0000.....");
    BackToLast(s.v());
    // Home records the top it leaves, so Backspace goes back to the page End had shown, at 4977 *
    // 11 = 54,747.
    EXPECT_EQ(s.Top(), (5000u - 23) * 11);
}

TEST(Scrolling, TenPagesDownAndUp) {
    // 22,000 bytes take the page-by-page path, 55,000 the chained silent pages.
    for (int lines : {2000, 5000}) {
        for (bool wrap : {true, false}) {
            ViewOptions o;
            o.wrap = wrap;
            Scroll s(FixedLines(lines, 10, "\n"), o);
            TenPagesDown(s.v());
            // Ten pages are 230 lines whichever path is taken, so both file sizes must give the
            // same offsets: 2,530 and then 5,060.
            EXPECT_EQ(s.Top(), 230u * 11) << lines;
            EXPECT_EQ(s.Row(0), "L0230.....");
            TenPagesDown(s.v());
            EXPECT_EQ(s.Top(), 460u * 11) << lines;
            TenPagesUp(s.v());
            EXPECT_EQ(s.Top(), 230u * 11) << lines;
            BackToLast(s.v());
            EXPECT_EQ(s.Top(), 460u * 11) << lines;
            TenPagesUp(s.v());
            TenPagesUp(s.v());
            EXPECT_EQ(s.Top(), 0u);
        }
    }
}

TEST(Scrolling, TenPagesDownNearTheEndStopsAtTheLastPage) {
    Scroll s(FixedLines(100, 10, "\n"));
    TenPagesDown(s.v());
    EXPECT_TRUE(s.v().file.atEndOfFile);
    EXPECT_EQ(s.Row(21), "L0099.....");
    FilePos top = s.Top();
    TenPagesDown(s.v());
    EXPECT_EQ(s.Top(), top);
}

TEST(Scrolling, ChainedPagesNeverEndOnAnEmptyPage) {
    // Six pages of 23 lines, 219 bytes each (30,222 bytes): the chained page
    // builds reach the end of the file exactly at the end of the sixth page,
    // and the page after it would start at the end of the file.
    std::string text = FixedLines(23 * 6, 218, "\n");
    // Wrapped, each line of 218 characters would take three rows; unwrapped it takes one, which
    // keeps 23 lines to a page.
    Scroll s(text, UnWrapped());
    TenPagesDown(s.v());
    EXPECT_EQ(s.Top(), 23u * 5 * 219);
    EXPECT_EQ(s.Row(0).substr(0, 5), "L0115");
    EXPECT_EQ(s.Row(22).substr(0, 5), "L0137");
}

TEST(Scrolling, HorizontalMovesOnlyInUnWrapMode) {
    Scroll w(FixedLines(30, 200, "\n"));
    ColumnRight(w.v());
    Right40(w.v());
    EXPECT_EQ(w.v().view.columnOffset, 0);

    Scroll s(FixedLines(30, 200, "\n"), UnWrapped());
    ColumnRight(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 1);
    // The mark of the hidden part takes the first column.
    EXPECT_EQ(s.Row(0), "<000" + std::string(75, '.') + ">");
    Right40(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 41);
    Left40(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 1);
    // From column 1 a move of 40 stops at 0 instead of going negative.
    Left40(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 0);
    ColumnLeft(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 0);
    // The offset is set directly to come near the upper limit: 39990 + 40 is cut to 40000, and a
    // single step beyond it has no effect.
    s.v().view.columnOffset = 39990;
    Right40(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 40000);
    ColumnRight(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 40000);
    StartOfLine(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 0);
    EXPECT_EQ(s.Row(0), "L0000" + std::string(74, '.') + ">");
}

TEST(Scrolling, EndOfLineShowsTheEndOfTheLongestCutLine) {
    Scroll s("short\n" + std::string(200, 'x') + "\n" + FixedLines(30, 10, "\n"), UnWrapped());
    // Columns 80..199 are cut: the first cut byte stands under the stopper,
    // the count covers the 119 bytes skipped after it.
    EXPECT_EQ(s.v().view.cutRest, 119);
    EndOfLine(s.v());
    // 200 characters less 80 columns gives 120, so the last x stands in the last column and needs
    // no stopper. Nothing is cut any more, so a second call keeps the offset.
    EXPECT_EQ(s.v().view.columnOffset, 120);
    EXPECT_EQ(s.Row(1), "<" + std::string(79, 'x'));
    EndOfLine(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 120);
    StartOfLine(s.v());
    EXPECT_EQ(s.Row(1), std::string(79, 'x') + ">");
}

TEST(Scrolling, EndOfLineWithNothingCutDoesNothing) {
    Scroll s("short\nlines\n", UnWrapped());
    EndOfLine(s.v());
    EXPECT_EQ(s.v().view.columnOffset, 0);
}

TEST(Scrolling, MarginAndTabSizeLimits) {
    Scroll s("\tx\n");
    for (int i = 0; i < 25; ++i) MarginPlus(s.v());
    EXPECT_EQ(s.v().settings.leftMargin.get(), 20);
    // 20 columns of margin and 8 for the TAB: the tab stop is counted from the margin, not from
    // the screen edge.
    EXPECT_EQ(s.Row(0), std::string(28, ' ') + "x");
    for (int i = 0; i < 25; ++i) MarginMinus(s.v());
    EXPECT_EQ(s.v().settings.leftMargin.get(), 0);
    for (int i = 0; i < 20; ++i) TabSizePlus(s.v());
    EXPECT_EQ(s.v().settings.tabSize, 16);
    EXPECT_EQ(s.Row(0), std::string(16, ' ') + "x");
    for (int i = 0; i < 20; ++i) TabSizeMinus(s.v());
    EXPECT_EQ(s.v().settings.tabSize, 2);
    // With tabulation off the size keys are ignored. At 2 there is room to grow, so the unchanged
    // value after TabSizePlus shows it.
    s.v().settings.tabulation = kOff;
    TabSizePlus(s.v());
    EXPECT_EQ(s.v().settings.tabSize, 2);
    TabSizeMinus(s.v());
    EXPECT_EQ(s.v().settings.tabSize, 2);
}

TEST(Scrolling, PercentPositionStartsAtTheNextScreenLine) {
    // Lines of 5 to 11 characters: the middle falls inside a line.
    std::string text;
    for (int k = 0; k < 1000; ++k) text += std::string(static_cast<size_t>(5 + k % 7), 'a' + k % 26) + "\n";
    for (bool wrap : {true, false}) {
        ViewOptions o;
        o.wrap = wrap;
        Scroll s(text, o);
        PercentPosition(s.v(), 50);
        // The text has 8,997 bytes, so the middle is 4,498, inside a line that starts at 4,494 and
        // ends with its LF at 4,502.
        const FilePos middle = static_cast<FilePos>(text.size() / 2);
        EXPECT_EQ(s.Top(), middle);
        // The jump takes three calls in this order: the top is first left in mid-line, then the
        // start of the second screen line is noted from that page, then the follow-up moves the
        // top there, to 4,503. Backspace treats them as one command and returns to 0.
        NoteSecondLine(s.v());
        PercentFollowUp(s.v());
        EXPECT_EQ(s.Top(), static_cast<FilePos>(text.find('\n', middle) + 1));
        BackToLast(s.v());
        EXPECT_EQ(s.Top(), 0u);
    }
}

TEST(Scrolling, PercentPositionOnALargeFile) {
    // 100 MB x 99 does not fit in 32 bits; the position is still found.
    ViewerHarness h("");
    // Only the size is changed, the text stays empty: the test is about the arithmetic. In 32 bits
    // the product 9,900,000,000 would wrap to 1,310,065,408 and give position 13,100,654.
    h.v().file.fileSize = 100000000;
    PercentPosition(h.v(), 99);
    EXPECT_EQ(h.v().view.topPos, 99000000u);
    EXPECT_TRUE(h.v().view.topOffsetStale);
}

TEST(Scrolling, PercentEndsGoToStartAndEnd) {
    Scroll s(FixedLines(500, 10, "\n"));
    PercentPosition(s.v(), 100);
    // 100 percent shows the same page as End, with the last line on the last row, rather than a
    // top at the very end of the file with nothing below it.
    EXPECT_EQ(s.Row(22), "L0499.....");
    PercentPosition(s.v(), 0);
    EXPECT_EQ(s.Top(), 0u);
}

TEST(Scrolling, FullScreenPagesAreOneRowShorter) {
    ViewerHarness h(FixedLines(300, 10, "\n"));
    ApplyOptions(h.v(), {});
    h.v().view.fullScreen = true;
    // The page buffers depend on the screen mode, so they are set up again after the switch and
    // before the page is drawn.
    SetUpPageBuffers(h.v().view);
    Redraw(h.v());
    PageDown(h.v());
    // A full-screen page steps by 24 lines, one more than the 23 of the normal screen, so the top
    // is 264.
    EXPECT_EQ(h.v().view.topPos, 24u * 11);
    PageUp(h.v());
    EXPECT_EQ(h.v().view.topPos, 0u);
}

TEST(Scrolling, EmptyFileRefusesEveryMove) {
    Scroll s("");
    // In an empty file the first line is also the end, so moves both ways are refused, and the
    // commands whose result is not checked must leave the top at 0.
    EXPECT_FALSE(LineDown(s.v()));
    EXPECT_FALSE(LineUp(s.v()));
    EXPECT_FALSE(PageDown(s.v()));
    EXPECT_FALSE(PageUp(s.v()));
    TenPagesDown(s.v());
    TenPagesUp(s.v());
    EndOfFile(s.v());
    StartOfFile(s.v());
    EXPECT_EQ(s.Top(), 0u);
    EXPECT_EQ(s.Row(0), "");
}

TEST(Scrolling, TopAtTheVeryEndKeepsItsPosition) {
    // A jump to the end of the file reads an empty block; the top stays at
    // the end (not at the start of the block read before) and Up goes to the
    // last line.
    const std::string text = FixedLines(3000, 10, "\n");  // 33,000 bytes
    Scroll s(text);
    ShowAt(s.v(), static_cast<FilePos>(text.size()));
    EXPECT_EQ(s.Top(), text.size());
    EXPECT_EQ(s.Row(0), "");
    ASSERT_TRUE(LineUp(s.v()));
    // The last line starts 11 bytes before the end, at 32,989. Up has to read backwards from an
    // empty block to find it.
    EXPECT_EQ(s.Top(), text.size() - 11);
    EXPECT_EQ(s.Row(0), "L2999.....");
}

}  // namespace
}  // namespace morlanta::test
