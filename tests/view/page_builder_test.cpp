// The page builder on small hand-made files: rows in Wrap and UnWrap mode,
// the text filter and the line-end glyphs, TABs and the margin, word wrap,
// the stopper marks, the per-cell file positions and pages across blocks.
#include <gtest/gtest.h>

#include <string>

#include "support/view_fixtures.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

const std::string kCrGlyph = "\u266A";   // 0Dh
const std::string kLfGlyph = "\u25D9";   // 0Ah
const std::string kTabGlyph = "\u25CB";  // 09h

struct Shown {
    explicit Shown(const std::string& text, ViewOptions o = {}, int cols = 80, int rows = 25) : h(text, cols, rows) {
        ApplyOptions(h.v(), o);
        Redraw(h.v());
    }
    std::string Row(int textRow) const { return TextRow(h, textRow); }
    ViewerHarness h;
};

TEST(PageBuilder, WrapModeShowsLinesAndWrapsLongOnes) {
    std::string longLine(100, 'a');
    Shown s("first\nsecond\r\n" + longLine + "\nlast");
    EXPECT_EQ(s.Row(0), "first");
    EXPECT_EQ(s.Row(1), "second");
    EXPECT_EQ(s.Row(2), std::string(80, 'a'));
    EXPECT_EQ(s.Row(3), std::string(20, 'a'));
    EXPECT_EQ(s.Row(4), "last");
    EXPECT_EQ(s.Row(5), "");
    EXPECT_TRUE(s.h.v().file.atEndOfFile);
}

TEST(PageBuilder, UnWrapModeCutsLongLinesWithRightStopper) {
    ViewOptions o;
    o.wrap = false;
    std::string longLine = std::string(79, 'a') + "bc";  // one column too long and more
    Shown s("short\n" + longLine + "\nnext\n", o);
    EXPECT_EQ(s.Row(0), "short");
    EXPECT_EQ(s.Row(1), std::string(79, 'a') + ">");
    EXPECT_EQ(s.h.console().AttrAt(79, 2), s.h.v().attrs.StopperAttr);
    EXPECT_EQ(s.h.v().view.page.cellPos[80 + 79], kNoPos);
    EXPECT_EQ(s.Row(2), "next");
}

TEST(PageBuilder, UnWrapLineThatFillsTheRowFollowedByBlanksShowsItsLastCharacter) {
    ViewOptions o;
    o.wrap = false;
    std::string exact = std::string(79, 'a') + "Z";
    Shown s(exact + std::string(19, ' ') + "\n" + exact + "\r\n" + exact + std::string(20, ' ') + "\nend\n", o);
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), exact);
    // Twenty blanks are not a blank rest of the line.
    EXPECT_EQ(s.Row(2), std::string(79, 'a') + ">");
    EXPECT_EQ(s.Row(3), "end");
}

TEST(PageBuilder, TextFilterOffShowsLineEndsAsGlyphs) {
    ViewOptions o;
    o.textFilter = false;
    Shown s("ab\r\ncd\nx\ry\n", o);
    EXPECT_EQ(s.Row(0), "ab" + kCrGlyph + kLfGlyph);
    EXPECT_EQ(s.Row(1), "cd" + kLfGlyph);
    // A lone CR is an ordinary byte: it shows and the line goes on.
    EXPECT_EQ(s.Row(2), "x" + kCrGlyph + "y" + kLfGlyph);
    const Viewer& v = s.h.v();
    EXPECT_EQ(v.view.page.cellPos[2], 2u);
    EXPECT_EQ(v.view.page.cellPos[3], 3u);
    EXPECT_EQ(v.view.page.cellPos[80 + 2], 6u);
}

TEST(PageBuilder, TextFilterOnHidesControlBytesAndLoneCr) {
    Shown s(std::string("a\x01""b\x1F""c\xFF""d\re\n", 10));
    EXPECT_EQ(s.Row(0), "abcde");
    // The cells keep the positions of the bytes they show.
    const FilePos* pos = s.h.v().view.page.cellPos;
    EXPECT_EQ(pos[0], 0u);
    EXPECT_EQ(pos[1], 2u);
    EXPECT_EQ(pos[2], 4u);
    EXPECT_EQ(pos[3], 6u);
    EXPECT_EQ(pos[4], 8u);
    EXPECT_EQ(pos[5], kNoPos);
}

TEST(PageBuilder, TextFilterOffShowsEveryByteAsItsGlyph) {
    ViewOptions o;
    o.textFilter = false;
    o.tabulation = false;
    Shown s(std::string("\x01\x02\t\x7F\xFF\n", 6), o);
    // 01h, 02h, 09h, 7Fh, FFh (no-break space) and the LF glyph.
    EXPECT_EQ(s.Row(0), "\u263A\u263B" + kTabGlyph + "\u2302\u00A0" + kLfGlyph);
}

TEST(PageBuilder, WrapRowFilledExactlyByCrLfLineLeavesNoEmptyRow) {
    std::string exact(80, 'x');
    Shown s(exact + "\r\nnext\r\n");
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), "next");
    // The second screen line is the next line, not the line end.
    EXPECT_EQ(s.h.v().view.nextLinePos, 82u);
}

TEST(PageBuilder, WrapRowFilledExactlyWithFilterOffShowsLineEndOnNextRow) {
    ViewOptions o;
    o.textFilter = false;
    std::string exact(80, 'x');
    Shown s(exact + "\r\nnext\n", o);
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), kCrGlyph + kLfGlyph);
    EXPECT_EQ(s.Row(2), "next" + kLfGlyph);
}

TEST(PageBuilder, WrapCrLfAtLastColumnPutsLfAloneOnNextRow) {
    ViewOptions o;
    o.textFilter = false;
    std::string line(79, 'x');
    Shown s(line + "\r\nnext\n", o);
    EXPECT_EQ(s.Row(0), line + kCrGlyph);
    EXPECT_EQ(s.Row(1), kLfGlyph);
    EXPECT_EQ(s.Row(2), "next" + kLfGlyph);
}

TEST(PageBuilder, UnWrapFilterOffMarksEveryLineThatReachesTheLastColumn) {
    ViewOptions o;
    o.wrap = false;
    o.textFilter = false;
    std::string exact(80, 'x');
    Shown s(exact + "\n" + std::string(79, 'y') + "\n", o);
    EXPECT_EQ(s.Row(0), std::string(79, 'x') + ">");
    EXPECT_EQ(s.Row(1), std::string(79, 'y') + kLfGlyph);
}

TEST(PageBuilder, UnWrapScrolledPastTheEndOfAShortLineShowsLeftStopper) {
    ViewOptions o;
    o.wrap = false;
    o.textFilter = false;
    Shown s("short\r\n" + std::string(120, 'w') + "\n", o);
    Viewer& v = s.h.v();
    v.view.columnOffset = 30;
    MarkTopStale(v);
    Redraw(v);
    EXPECT_EQ(s.Row(0), "<");
    EXPECT_EQ(s.h.console().AttrAt(0, 1), v.attrs.StopperAttr);
    EXPECT_EQ(s.Row(1), "<" + std::string(78, 'w') + ">");
}

TEST(PageBuilder, UnWrapColumnOffsetShiftsTheText) {
    ViewOptions o;
    o.wrap = false;
    Shown s("0123456789abcdef\nxy\n", o);
    Viewer& v = s.h.v();
    v.view.columnOffset = 10;
    MarkTopStale(v);
    Redraw(v);
    EXPECT_EQ(s.Row(0), "<bcdef");  // the stopper takes the first column
    EXPECT_EQ(s.Row(1), "<");       // a short line scrolled out of sight keeps its mark
    EXPECT_EQ(v.view.page.cellPos[1], 11u);
}

TEST(PageBuilder, TabStops) {
    struct Case {
        const char* text;
        int margin;
        int tabSize;
        int column;  // where X lands
    } cases[] = {
        {"\tX", 0, 8, 8},         {"1234567\tX", 0, 8, 8}, {"12345678\tX", 0, 8, 16},
        {"\tX", 3, 8, 11},        {"\t\tX", 3, 8, 19},     {"ab\tX", 0, 4, 4},
        {"abcd\tX", 0, 2, 6},     {"\tX", 0, 16, 16},
    };
    for (const Case& c : cases) {
        for (bool wrap : {true, false}) {
            ViewOptions o;
            o.wrap = wrap;
            o.leftMargin = c.margin;
            o.tabSize = c.tabSize;
            Shown s(std::string(c.text) + "\n", o);
            std::string row = s.Row(0);
            EXPECT_EQ(row.find('X'), static_cast<size_t>(c.column)) << c.text << " margin " << c.margin;
            const PageBuffers& page = s.h.v().view.page;
            int tabAt = static_cast<int>(std::string(c.text).find('\t')) + c.margin;
            EXPECT_EQ(page.cellFromTab[tabAt], 1) << c.text;
            EXPECT_EQ(page.cellPos[tabAt], kNoPos) << c.text;
        }
    }
}

TEST(PageBuilder, TabWithFilterOffShowsItsGlyphInTheFirstCell) {
    ViewOptions o;
    o.textFilter = false;
    Shown s("a\tb\n", o);
    EXPECT_EQ(s.Row(0), "a" + kTabGlyph + "      b" + kLfGlyph);
    EXPECT_EQ(s.h.v().view.page.cellPos[1], 1u);
}

TEST(PageBuilder, WrapTabAtRowEndFillsTheRow) {
    Shown s(std::string(75, 'a') + "\tX\n");
    EXPECT_EQ(s.Row(0), std::string(75, 'a'));
    EXPECT_EQ(s.Row(1), "X");
}

TEST(PageBuilder, UnWrapTabThatReachesTheLastColumnCutsTheLine) {
    ViewOptions o;
    o.wrap = false;
    Shown s(std::string(75, 'a') + "\tXYZ\nnext\n", o);
    EXPECT_EQ(s.Row(0), std::string(75, 'a') + "    >");
    EXPECT_EQ(s.Row(1), "next");
}

TEST(PageBuilder, LeftMarginShiftsEveryRow) {
    ViewOptions o;
    o.leftMargin = 5;
    Shown s(std::string(80, 'm') + "\nab\n", o);
    EXPECT_EQ(s.Row(0), "     " + std::string(75, 'm'));
    EXPECT_EQ(s.Row(1), "     " + std::string(5, 'm'));
    EXPECT_EQ(s.Row(2), "     ab");
    EXPECT_EQ(s.h.v().view.page.cellPos[0], kNoPos);
    EXPECT_EQ(s.h.v().view.page.cellPos[5], 0u);
}

TEST(PageBuilder, WordWrapMovesWordsThatDoNotFitAndBreaksOverlongOnes) {
    ViewOptions o;
    o.wordWrap = true;
    // After 10 columns a word of 74 letters and the blank that ends it need
    // 75 more cells: they do not fit, so the word starts the next row.
    std::string w74(74, 'w');
    std::string w75(75, 'v');
    Shown s("123456789 " + w74 + " tail\n" + "123456789 " + w75 + " tail\n", o);
    EXPECT_EQ(s.Row(0), "123456789");
    EXPECT_EQ(s.Row(1), w74 + " tail");
    // 75 letters are never moved: the word is broken at the row end.
    EXPECT_EQ(s.Row(2), "123456789 " + std::string(70, 'v'));
    EXPECT_EQ(s.Row(3), std::string(5, 'v') + " tail");
}

TEST(PageBuilder, WordWrapKeepsWordsThatFit) {
    ViewOptions o;
    o.wordWrap = true;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "word ";
    Shown s(text + "\n", o);
    // 16 words of 5 columns fill 80 columns; the 17th starts the next row.
    EXPECT_EQ(s.Row(0), std::string(text.substr(0, 79)));
    EXPECT_EQ(s.Row(1), "word word word word");
}

TEST(PageBuilder, WordWrapOffBreaksAtTheRowEnd) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "abc ";
    Shown s(text + "\n");
    EXPECT_EQ(s.Row(0), text.substr(0, 79));
    EXPECT_EQ(s.Row(1), "abc abc abc abc abc");
}

TEST(PageBuilder, EmptyFileShowsEmptyPage) {
    Shown s("");
    for (int r = 0; r < 23; ++r) EXPECT_EQ(s.Row(r), "") << r;
    EXPECT_EQ(s.h.v().view.page.cellPos[0], kNoPos);
}

TEST(PageBuilder, CellPositionsFollowTheBytes) {
    // "ab\tc\r\nxy": a at 0, b at 1, TAB at 2 fills columns 2..7, c at 3 on
    // column 8; the next row starts with x at 6.
    Shown s("ab\tc\r\nxy");
    const PageBuffers& page = s.h.v().view.page;
    EXPECT_EQ(page.cellPos[0], 0u);
    EXPECT_EQ(page.cellPos[1], 1u);
    for (int c = 2; c < 8; ++c) EXPECT_EQ(page.cellPos[c], kNoPos) << c;
    EXPECT_EQ(page.cellPos[8], 3u);
    EXPECT_EQ(page.cellPos[80], 6u);
    EXPECT_EQ(page.cellPos[81], 7u);
    EXPECT_EQ(page.cellPos[82], kNoPos);
}

TEST(PageBuilder, NotesTopSecondLineAndFollowingPage) {
    std::string text = FixedLines(40, 10, "\n");  // 11 bytes a line
    Shown s(text);
    const ViewState& view = s.h.v().view;
    EXPECT_EQ(view.topPos, 0u);
    EXPECT_FALSE(view.topOffsetStale);
    EXPECT_EQ(view.nextLinePos, 11u);
    EXPECT_EQ(view.buildOffset, 23 * 11);  // the page ends after 23 lines
    EXPECT_EQ(s.Row(22), "L0022.....");
    EXPECT_FALSE(s.h.v().file.atEndOfFile);
}

TEST(PageBuilder, FullScreenUsesEveryRow) {
    ViewerHarness h(FixedLines(40, 10, "\n"));
    ApplyOptions(h.v(), {});
    h.v().view.fullScreen = true;
    SetUpPageBuffers(h.v());
    EXPECT_EQ(h.v().view.page.textCells, 25 * 80);
    Redraw(h.v());
    EXPECT_EQ(TrimmedRow(h, 0), "L0000.....");
    EXPECT_EQ(TrimmedRow(h, 24), "L0024.....");
}

TEST(PageBuilder, LargestScreenFillsEveryPageCell) {
    ViewerHarness h(std::string(20000, 'q'), 132, 64);
    ApplyOptions(h.v(), {});
    h.v().view.fullScreen = true;
    SetUpPageBuffers(h.v());
    Redraw(h.v());
    EXPECT_EQ(h.v().view.page.textCells, kMaxScreenCells);
    EXPECT_EQ(h.v().view.page.cellPos[kMaxScreenCells - 1], static_cast<FilePos>(kMaxScreenCells - 1));
    EXPECT_EQ(h.v().view.buildOffset, kMaxScreenCells);
}

TEST(PageBuilder, UnWrapFollowingPageStartsAfterTheLineCutOnTheLastRow) {
    // 22 short lines, a long line on the last row, then the next line.
    std::string text = FixedLines(22, 10, "\n") + std::string(300, 'x') + "\nnext\n";
    ViewOptions o;
    o.wrap = false;
    Shown s(text, o);
    EXPECT_EQ(s.Row(22), std::string(79, 'x') + ">");
    EXPECT_EQ(s.h.v().view.buildOffset, text.find("next"));
    EXPECT_EQ(s.h.v().view.cutRest, 300 - 80);  // the bytes after the one under the stopper
}

TEST(PageBuilder, UnWrapLastRowScrolledShowsBothStoppers) {
    std::string text = FixedLines(22, 10, "\n") + std::string(300, 'x') + "\nnext\n";
    ViewOptions o;
    o.wrap = false;
    Shown s(text, o);
    s.h.v().view.columnOffset = 5;
    MarkTopStale(s.h.v());
    Redraw(s.h.v());
    EXPECT_EQ(s.Row(22), "<" + std::string(78, 'x') + ">");
}

TEST(PageBuilder, WrapTabThatWouldStartTheRowAfterThePageStartsTheFollowingPage) {
    // 22 short lines, then a row filled exactly and a TAB after it.
    std::string text = FixedLines(22, 10, "\n") + std::string(80, 'y') + "\tz\n";
    Shown s(text);
    EXPECT_EQ(s.Row(22), std::string(80, 'y'));
    EXPECT_EQ(s.h.v().view.buildOffset, text.find('\t'));
}

TEST(PageBuilder, OutOfRangeStoredTabSizeAndMarginAreHeldToTheirLimits) {
    // Values read from a damaged settings or favourites file.
    ViewerHarness h("\tx\n");
    ApplyOptions(h.v(), {});
    h.v().settings.tabSize = 0;
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), "  x");  // tab size 2
    h.v().settings.tabSize = 200;
    h.v().settings.leftMargin.set(60000);
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), std::string(20 + 16, ' ') + "x");  // margin 20, tab size 16
}

TEST(PageBuilder, LayOutPageBuildsWithoutClearingShowingOrHighlighting) {
    ViewerHarness h(FixedLines(60, 10, "\n") + "x = 12;\n");
    Viewer& v = h.v();
    ApplyOptions(v, {});
    Redraw(v);
    const std::string screen = h.console().Screen();
    v.settings.highlight = kOn;
    v.settings.hlNumbers = kOn;
    v.view.page.pageAttrs[0] = 0x42;  // a mark that a clear would remove
    v.view.buildOffset = 11 * 40;     // line 40
    LayOutPage(v);
    EXPECT_EQ(h.console().Screen(), screen);
    EXPECT_EQ(v.view.topPos, 11u * 40);
    EXPECT_EQ(v.view.nextLinePos, 11u * 41);
    EXPECT_EQ(v.view.page.pageChars[0], 'L');
    EXPECT_EQ(v.view.page.pageChars[4], '0');  // L0040
    EXPECT_EQ(v.view.page.pageAttrs[0], 0x42);
    EXPECT_EQ(v.view.page.cellPos[0], 11u * 40);
    // Row 20 holds "x = 12;": the digits keep the attribute they had.
    EXPECT_EQ(v.view.page.pageChars[20 * 80 + 4], '1');
    EXPECT_EQ(v.view.page.pageAttrs[20 * 80 + 4], v.attrs.TextAttr);
    EXPECT_TRUE(v.file.atEndOfFile);
    // At the end of the file it does nothing.
    v.view.buildOffset = 0;
    LayOutPage(v);
    EXPECT_EQ(v.view.topPos, 11u * 40);
}

// Lines of 50 bytes (48 characters, CR, LF) after one leading byte: line k
// starts at 1 + 50k, so the CR of line 499 is the last byte of the first
// 25,000-byte block and its LF the first byte of the next.
std::string BoundaryText() { return "Z" + FixedLines(560, 48, "\r\n"); }

void ShowFromOffsetOfFirstBlock(Viewer& v, uint16_t offset) {
    LoadBlockAt(v, 0);
    v.view.topPos = offset;
    v.view.topOffset = offset;
    v.view.topOffsetStale = false;
    Redraw(v);
}

TEST(PageBuilder, PageAcrossBlockBoundaryWithCrAtTheBlockEnd) {
    for (bool filter : {true, false}) {
        ViewerHarness h(BoundaryText());
        ViewOptions o;
        o.textFilter = filter;
        ApplyOptions(h.v(), o);
        ShowFromOffsetOfFirstBlock(h.v(), 1 + 50 * 495);
        std::string tail = filter ? "" : kCrGlyph + kLfGlyph;
        for (int r = 0; r < 23; ++r) {
            char label[16];
            std::snprintf(label, sizeof label, "L%04d", 495 + r);
            EXPECT_EQ(TextRow(h, r), std::string(label) + std::string(43, '.') + tail) << "row " << r;
        }
        // The page went on in the next block.
        EXPECT_EQ(h.v().file.windowStart, 25000u);
        EXPECT_TRUE(h.v().view.topOffsetStale);
        EXPECT_EQ(h.v().view.topPos, 1u + 50 * 495);
        // Row 4 is line 499: its CR (24,999) and LF (25,000) keep their positions.
        if (!filter) {
            EXPECT_EQ(h.v().view.page.cellPos[4 * 80 + 48], 24999u);
            EXPECT_EQ(h.v().view.page.cellPos[4 * 80 + 49], 25000u);
        }
    }
}

TEST(PageBuilder, UnWrapCutLineAcrossBlockBoundaryIsSkippedSeamlessly) {
    // A long line from offset 24,900 to 25,100 is cut; the next line shows.
    std::string text = FixedLines(249, 99, "\n");  // 24,900 bytes
    text += std::string(200, 'c') + "\nafter\n";
    ViewerHarness h(text);
    ViewOptions o;
    o.wrap = false;
    ApplyOptions(h.v(), o);
    LoadBlockAt(h.v(), 0);
    h.v().view.topPos = 24900;
    h.v().view.topOffset = 24900;
    h.v().view.topOffsetStale = false;
    Redraw(h.v());
    EXPECT_EQ(TextRow(h, 0), std::string(79, 'c') + ">");
    EXPECT_EQ(TextRow(h, 1), "after");
    EXPECT_GT(h.v().view.cutRest, 100);
}

TEST(PageBuilder, FirstLineOnlyBuildNotesSecondLineAndDrawsNothing) {
    ViewerHarness h(FixedLines(40, 120, "\n"));
    ApplyOptions(h.v(), {});
    Redraw(h.v());
    std::string before = h.console().Screen();
    Viewer& v = h.v();
    v.view.buildOffset = 121;  // line 1
    BuildPage(v, BuildMode::FirstLine);
    EXPECT_EQ(h.console().Screen(), before);
    EXPECT_EQ(v.view.topPos, 121u);
    EXPECT_EQ(v.view.nextLinePos, 121u + 80);
    EXPECT_EQ(v.view.buildOffset, 121 + 80);
}

TEST(PageBuilder, SilentBuildLaysOutWithoutDrawingOrPositions) {
    ViewerHarness h(FixedLines(40, 10, "\n"));
    ApplyOptions(h.v(), {});
    Redraw(h.v());
    std::string before = h.console().Screen();
    Viewer& v = h.v();
    v.view.buildOffset = 110;
    BuildPage(v, BuildMode::Silent);
    EXPECT_EQ(h.console().Screen(), before);
    EXPECT_EQ(v.view.page.pageChars[0], 'L');
    EXPECT_EQ(v.view.page.pageChars[4], '0');  // L0010
    EXPECT_EQ(v.view.page.cellPos[0], 0u);     // positions of the drawn page stay
    EXPECT_EQ(v.view.buildOffset, 110 + 23 * 11);
}

TEST(PageBuilder, RedrawWithoutOpenFileDoesNothing) {
    ViewerHarness h("text\n");
    h.v().file.fileOpen = false;
    std::string before = h.console().Screen();
    Redraw(h.v());
    EXPECT_EQ(h.console().Screen(), before);
}

TEST(PageBuilder, BlankTextAreaClearsOnlyTheTextRows) {
    ViewerHarness h("text\n");
    ApplyOptions(h.v(), {});
    Redraw(h.v());
    ScreenCell* cells = h.console().Cells();
    cells[0].ch = 'T';
    cells[24 * 80].ch = 'B';
    BlankTextArea(h.v());
    EXPECT_EQ(TrimmedRow(h, 1), "");
    EXPECT_EQ(cells[0].ch, 'T');
    EXPECT_EQ(cells[24 * 80].ch, 'B');
    EXPECT_EQ(h.console().AttrAt(0, 1), h.v().attrs.TextAttr);
}

TEST(PageBuilder, MatchCellsAreNoted) {
    ViewerHarness h("first line\nsecond needle here\n");
    ApplyOptions(h.v(), {});
    Viewer& v = h.v();
    v.search.foundFirst = 18;  // "needle"
    v.search.foundEnd = 24;
    v.build.match.recording = true;
    Redraw(v);
    EXPECT_TRUE(v.build.match.startSeen);
    EXPECT_TRUE(v.build.match.endSeen);
    EXPECT_EQ(v.build.match.startRow, 2);
    EXPECT_EQ(v.build.match.startCol, 7);
    EXPECT_EQ(v.build.match.endRow, 2);
    EXPECT_EQ(v.build.match.endCol, 13);
    v.build.match.recording = false;
}

TEST(PageBuilder, MatchFarRightInUnWrapModeIsNotVisible) {
    ViewerHarness h(std::string(70, ' ') + "needle\n");
    ViewOptions o;
    o.wrap = false;
    ApplyOptions(h.v(), o);
    Viewer& v = h.v();
    v.search.foundFirst = 70;
    v.search.foundEnd = 76;
    v.build.match.recording = true;
    Redraw(v);
    EXPECT_TRUE(v.build.match.notVisible);
    EXPECT_FALSE(v.build.match.startSeen);
    v.build.match.recording = false;
}

}  // namespace
}  // namespace morlanta::test
