// The page builder on small hand-made files: rows in Wrap and UnWrap mode,
// the text filter and the line-end glyphs, TABs and the margin, word wrap,
// the stopper marks, the per-cell file positions and pages across blocks.
// Most cases build from an input record alone; the viewer's cases (drawing,
// blocks loaded on the way, the build modes' effect on the screen) build
// through the viewer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/file_window.h"
#include "platform/cp866.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

const std::string kCrGlyph = "\u266A";   // 0Dh
const std::string kLfGlyph = "\u25D9";   // 0Ah
const std::string kTabGlyph = "\u25CB";  // 09h

// Attributes that differ from each other, so that a cell shows which one it got.
constexpr BuildColours kColours = {0x07, 0x4E, 0x0D, 0x0B, 0x08, 0x0A, 0x0E, 0x06, 0x02};

BuildOptions OptionsOf(const ViewOptions& o) {
    BuildOptions b;
    b.wrap = o.wrap;
    b.wordWrap = o.wordWrap;
    b.textFilter = o.textFilter;
    b.tabulation = o.tabulation;
    b.tabSize = static_cast<uint16_t>(o.tabSize);
    b.leftMargin = static_cast<uint16_t>(o.leftMargin);
    return b;
}

// A page built from an input record, without a viewer: the text is the one
// block of a file of its size, shown on a screen of cols x rows with both bars.
// Build() starts a fresh page, so a test can change the record and build again.
struct Built {
    explicit Built(const std::string& text, ViewOptions o = {}, int cols = 80, int rows = 25)
        : bytes(text), page(std::make_unique<PageBuffers>()) {
        EXPECT_LE(bytes.size(), kBlockSize);
        in.block.data = reinterpret_cast<const uint8_t*>(bytes.data());
        in.block.length = static_cast<uint16_t>(bytes.size());
        in.block.fileSize = static_cast<FilePos>(bytes.size());
        in.options = OptionsOf(o);
        in.geometry.cols = static_cast<uint16_t>(cols);
        in.geometry.textCells = static_cast<uint16_t>(cols * (rows - 2));
        in.colours = kColours;
        Build();
    }
    void Build(BuildMode mode = BuildMode::Show) {
        if (mode == BuildMode::Show) ClearPageBuffers(*page, in.geometry.textCells, in.colours.text);
        notes = PageNotes{};
        StartPageBuild(in.match, state, notes);
        end = BuildPass(in, mode, state, *page, notes);
    }
    std::string Row(int textRow) const {
        const int cols = in.geometry.cols;
        const std::string raw(reinterpret_cast<const char*>(page->pageChars) + textRow * cols,
                              static_cast<size_t>(cols));
        std::string row = Cp866ToUtf8(raw, true);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
    // The block held the rest of the file and ran out before the page was full.
    bool FileEnded() const {
        return end == PassEnd::BlockRanOut && in.block.windowStart + in.block.length >= in.block.fileSize;
    }

    std::string bytes;
    BuildInput in;
    BuildState state;
    PageNotes notes;
    std::unique_ptr<PageBuffers> page;
    PassEnd end = PassEnd::BlockRanOut;
};

// A page shown by the viewer: the file opened, the options set, Redraw.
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
    Built s("first\nsecond\r\n" + longLine + "\nlast");
    EXPECT_EQ(s.Row(0), "first");
    EXPECT_EQ(s.Row(1), "second");
    EXPECT_EQ(s.Row(2), std::string(80, 'a'));
    EXPECT_EQ(s.Row(3), std::string(20, 'a'));
    EXPECT_EQ(s.Row(4), "last");
    EXPECT_EQ(s.Row(5), "");
    EXPECT_TRUE(s.FileEnded());
}

TEST(PageBuilder, UnWrapModeCutsLongLinesWithRightStopper) {
    ViewOptions o;
    o.wrap = false;
    std::string longLine = std::string(79, 'a') + "bc";  // one column too long and more
    Built s("short\n" + longLine + "\nnext\n", o);
    EXPECT_EQ(s.Row(0), "short");
    EXPECT_EQ(s.Row(1), std::string(79, 'a') + ">");
    EXPECT_EQ(s.page->pageAttrs[80 + 79], kColours.stopper);
    EXPECT_EQ(s.page->cellPos[80 + 79], kNoPos);
    EXPECT_EQ(s.Row(2), "next");
}

TEST(PageBuilder, UnWrapLineThatFillsTheRowFollowedByBlanksShowsItsLastCharacter) {
    ViewOptions o;
    o.wrap = false;
    std::string exact = std::string(79, 'a') + "Z";
    Built s(exact + std::string(19, ' ') + "\n" + exact + "\r\n" + exact + std::string(20, ' ') + "\nend\n", o);
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), exact);
    // Twenty blanks are not a blank rest of the line.
    EXPECT_EQ(s.Row(2), std::string(79, 'a') + ">");
    EXPECT_EQ(s.Row(3), "end");
}

TEST(PageBuilder, TextFilterOffShowsLineEndsAsGlyphs) {
    ViewOptions o;
    o.textFilter = false;
    Built s("ab\r\ncd\nx\ry\n", o);
    EXPECT_EQ(s.Row(0), "ab" + kCrGlyph + kLfGlyph);
    EXPECT_EQ(s.Row(1), "cd" + kLfGlyph);
    // A lone CR is an ordinary byte: it shows and the line goes on.
    EXPECT_EQ(s.Row(2), "x" + kCrGlyph + "y" + kLfGlyph);
    EXPECT_EQ(s.page->cellPos[2], 2u);
    EXPECT_EQ(s.page->cellPos[3], 3u);
    EXPECT_EQ(s.page->cellPos[80 + 2], 6u);
}

TEST(PageBuilder, TextFilterOnHidesControlBytesAndLoneCr) {
    Built s(std::string("a\x01""b\x1F""c\xFF""d\re\n", 10));
    EXPECT_EQ(s.Row(0), "abcde");
    // The cells keep the positions of the bytes they show.
    const FilePos* pos = s.page->cellPos;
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
    Built s(std::string("\x01\x02\t\x7F\xFF\n", 6), o);
    // 01h, 02h, 09h, 7Fh, FFh (no-break space) and the LF glyph.
    EXPECT_EQ(s.Row(0), "\u263A\u263B" + kTabGlyph + "\u2302\u00A0" + kLfGlyph);
}

TEST(PageBuilder, WrapRowFilledExactlyByCrLfLineLeavesNoEmptyRow) {
    std::string exact(80, 'x');
    Built s(exact + "\r\nnext\r\n");
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), "next");
    // The second screen line is the next line, not the line end.
    EXPECT_EQ(s.notes.nextLinePos, 82u);
}

TEST(PageBuilder, WrapRowFilledExactlyWithFilterOffShowsLineEndOnNextRow) {
    ViewOptions o;
    o.textFilter = false;
    std::string exact(80, 'x');
    Built s(exact + "\r\nnext\n", o);
    EXPECT_EQ(s.Row(0), exact);
    EXPECT_EQ(s.Row(1), kCrGlyph + kLfGlyph);
    EXPECT_EQ(s.Row(2), "next" + kLfGlyph);
}

TEST(PageBuilder, WrapCrLfAtLastColumnPutsLfAloneOnNextRow) {
    ViewOptions o;
    o.textFilter = false;
    std::string line(79, 'x');
    Built s(line + "\r\nnext\n", o);
    EXPECT_EQ(s.Row(0), line + kCrGlyph);
    EXPECT_EQ(s.Row(1), kLfGlyph);
    EXPECT_EQ(s.Row(2), "next" + kLfGlyph);
}

TEST(PageBuilder, UnWrapFilterOffMarksEveryLineThatReachesTheLastColumn) {
    ViewOptions o;
    o.wrap = false;
    o.textFilter = false;
    std::string exact(80, 'x');
    Built s(exact + "\n" + std::string(79, 'y') + "\n", o);
    EXPECT_EQ(s.Row(0), std::string(79, 'x') + ">");
    EXPECT_EQ(s.Row(1), std::string(79, 'y') + kLfGlyph);
}

TEST(PageBuilder, UnWrapScrolledPastTheEndOfAShortLineShowsLeftStopper) {
    ViewOptions o;
    o.wrap = false;
    o.textFilter = false;
    Built s("short\r\n" + std::string(120, 'w') + "\n", o);
    s.in.geometry.columnOffset = 30;
    s.Build();
    EXPECT_EQ(s.Row(0), "<");
    EXPECT_EQ(s.page->pageAttrs[0], kColours.stopper);
    EXPECT_EQ(s.Row(1), "<" + std::string(78, 'w') + ">");
}

TEST(PageBuilder, UnWrapColumnOffsetShiftsTheText) {
    ViewOptions o;
    o.wrap = false;
    Built s("0123456789abcdef\nxy\n", o);
    s.in.geometry.columnOffset = 10;
    s.Build();
    EXPECT_EQ(s.Row(0), "<bcdef");  // the stopper takes the first column
    EXPECT_EQ(s.Row(1), "<");       // a short line scrolled out of sight keeps its mark
    EXPECT_EQ(s.page->cellPos[1], 11u);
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
            Built s(std::string(c.text) + "\n", o);
            std::string row = s.Row(0);
            EXPECT_EQ(row.find('X'), static_cast<size_t>(c.column)) << c.text << " margin " << c.margin;
            const PageBuffers& page = *s.page;
            int tabAt = static_cast<int>(std::string(c.text).find('\t')) + c.margin;
            EXPECT_EQ(page.cellFromTab[tabAt], 1) << c.text;
            EXPECT_EQ(page.cellPos[tabAt], kNoPos) << c.text;
        }
    }
}

TEST(PageBuilder, TabWithFilterOffShowsItsGlyphInTheFirstCell) {
    ViewOptions o;
    o.textFilter = false;
    Built s("a\tb\n", o);
    EXPECT_EQ(s.Row(0), "a" + kTabGlyph + "      b" + kLfGlyph);
    EXPECT_EQ(s.page->cellPos[1], 1u);
}

TEST(PageBuilder, WrapTabAtRowEndFillsTheRow) {
    Built s(std::string(75, 'a') + "\tX\n");
    EXPECT_EQ(s.Row(0), std::string(75, 'a'));
    EXPECT_EQ(s.Row(1), "X");
}

TEST(PageBuilder, UnWrapTabThatReachesTheLastColumnCutsTheLine) {
    ViewOptions o;
    o.wrap = false;
    Built s(std::string(75, 'a') + "\tXYZ\nnext\n", o);
    EXPECT_EQ(s.Row(0), std::string(75, 'a') + "    >");
    EXPECT_EQ(s.Row(1), "next");
}

TEST(PageBuilder, LeftMarginShiftsEveryRow) {
    ViewOptions o;
    o.leftMargin = 5;
    Built s(std::string(80, 'm') + "\nab\n", o);
    EXPECT_EQ(s.Row(0), "     " + std::string(75, 'm'));
    EXPECT_EQ(s.Row(1), "     " + std::string(5, 'm'));
    EXPECT_EQ(s.Row(2), "     ab");
    EXPECT_EQ(s.page->cellPos[0], kNoPos);
    EXPECT_EQ(s.page->cellPos[5], 0u);
}

TEST(PageBuilder, WordWrapMovesWordsThatDoNotFitAndBreaksOverlongOnes) {
    ViewOptions o;
    o.wordWrap = true;
    // After 10 columns a word of 74 letters and the blank that ends it need
    // 75 more cells: they do not fit, so the word starts the next row.
    std::string w74(74, 'w');
    std::string w75(75, 'v');
    Built s("123456789 " + w74 + " tail\n" + "123456789 " + w75 + " tail\n", o);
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
    Built s(text + "\n", o);
    // 16 words of 5 columns fill 80 columns; the 17th starts the next row.
    EXPECT_EQ(s.Row(0), std::string(text.substr(0, 79)));
    EXPECT_EQ(s.Row(1), "word word word word");
}

TEST(PageBuilder, WordWrapOffBreaksAtTheRowEnd) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "abc ";
    Built s(text + "\n");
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
    Built s("ab\tc\r\nxy");
    const PageBuffers& page = *s.page;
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
    Built s(text);
    const PageNotes& notes = s.notes;
    EXPECT_EQ(notes.topPos, 0u);
    EXPECT_TRUE(notes.topNoted);
    EXPECT_EQ(notes.nextLinePos, 11u);
    EXPECT_EQ(notes.buildOffset, 23 * 11);  // the page ends after 23 lines
    EXPECT_EQ(s.Row(22), "L0022.....");
    EXPECT_FALSE(s.FileEnded());
}

TEST(PageBuilder, FullScreenUsesEveryRow) {
    ViewerHarness h(FixedLines(40, 10, "\n"));
    ApplyOptions(h.v(), {});
    h.v().view.fullScreen = true;
    SetUpPageBuffers(h.v().view);
    EXPECT_EQ(h.v().view.page.textCells, 25 * 80);
    Redraw(h.v());
    EXPECT_EQ(TrimmedRow(h, 0), "L0000.....");
    EXPECT_EQ(TrimmedRow(h, 24), "L0024.....");
}

// Lines that fill a row exactly: the LF after each is passed with the row.
TEST(PageBuilder, LargestScreenFillsEveryPageCell) {
    std::string text;
    for (int row = 0; row < kMaxScreenRows + 5; ++row) text += std::string(kMaxScreenCols, 'q') + "\n";
    ViewerHarness h(text, kMaxScreenCols, kMaxScreenRows);
    ApplyOptions(h.v(), {});
    h.v().view.fullScreen = true;
    SetUpPageBuffers(h.v().view);
    Redraw(h.v());
    EXPECT_EQ(h.v().view.page.textCells, kMaxScreenCells);
    const FilePos rowBytes = kMaxScreenCols + 1;
    EXPECT_EQ(h.v().view.page.cellPos[kMaxScreenCells - 1], kMaxScreenRows * rowBytes - 2);
    // The page reaches past one block: the build ends after the last row's line end.
    EXPECT_EQ(h.v().file.windowStart + h.v().view.buildOffset, kMaxScreenRows * rowBytes);
}

TEST(PageBuilder, UnWrapFollowingPageStartsAfterTheLineCutOnTheLastRow) {
    // 22 short lines, a long line on the last row, then the next line.
    std::string text = FixedLines(22, 10, "\n") + std::string(300, 'x') + "\nnext\n";
    ViewOptions o;
    o.wrap = false;
    Built s(text, o);
    EXPECT_EQ(s.Row(22), std::string(79, 'x') + ">");
    EXPECT_EQ(s.notes.buildOffset, text.find("next"));
    EXPECT_EQ(s.notes.cutRest, 300 - 80);  // the bytes after the one under the stopper
}

TEST(PageBuilder, UnWrapLastRowScrolledShowsBothStoppers) {
    std::string text = FixedLines(22, 10, "\n") + std::string(300, 'x') + "\nnext\n";
    ViewOptions o;
    o.wrap = false;
    Built s(text, o);
    s.in.geometry.columnOffset = 5;
    s.Build();
    EXPECT_EQ(s.Row(22), "<" + std::string(78, 'x') + ">");
}

TEST(PageBuilder, WrapTabThatWouldStartTheRowAfterThePageStartsTheFollowingPage) {
    // 22 short lines, then a row filled exactly and a TAB after it.
    std::string text = FixedLines(22, 10, "\n") + std::string(80, 'y') + "\tz\n";
    Built s(text);
    EXPECT_EQ(s.Row(22), std::string(80, 'y'));
    EXPECT_EQ(s.notes.buildOffset, text.find('\t'));
}

TEST(PageBuilder, OutOfRangeStoredTabSizeAndMarginAreHeldToTheirLimits) {
    // Values read from a damaged settings or favourites file.
    Built s("\tx\n");
    s.in.options.tabSize = 0;
    s.Build();
    EXPECT_EQ(s.Row(0), "  x");  // tab size 2
    s.in.options.tabSize = 200;
    s.in.options.leftMargin = 60000;
    s.Build();
    EXPECT_EQ(s.Row(0), std::string(20 + 16, ' ') + "x");  // margin 20, tab size 16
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
    LoadBlockAt(v.file, v.system, 0);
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
    LoadBlockAt(h.v().file, h.v().system, 0);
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
    Built s("first line\nsecond needle here\n");
    s.in.match = {true, 18, 24};  // "needle"
    s.Build();
    const MatchNotes& m = s.state.match;
    EXPECT_TRUE(m.startSeen);
    EXPECT_TRUE(m.endSeen);
    EXPECT_EQ(m.startRow, 2);
    EXPECT_EQ(m.startCol, 7);
    EXPECT_EQ(m.endRow, 2);
    EXPECT_EQ(m.endCol, 13);
}

TEST(PageBuilder, MatchFarRightInUnWrapModeIsNotVisible) {
    ViewOptions o;
    o.wrap = false;
    Built s(std::string(70, ' ') + "needle\n", o);
    s.in.match = {true, 70, 76};
    s.Build();
    EXPECT_TRUE(s.state.match.notVisible);
    EXPECT_FALSE(s.state.match.startSeen);
}

// What each mode writes, on a page with numbers to colour and highlighting on.
TEST(PageBuilder, BuildModesOnAnInputRecord) {
    struct Case {
        BuildMode mode;
        bool wholePage;    // the build went on past the first screen line
        bool positions;    // cells got their file positions
        bool highlighted;  // the digits got the number attribute
        bool cleared;      // a mark left in the buffers was cleared
    } cases[] = {
        {BuildMode::Show, true, true, true, true},
        {BuildMode::FirstLine, false, false, false, false},
        {BuildMode::Silent, true, false, false, false},
        {BuildMode::Layout, true, true, false, false},
    };
    for (const Case& c : cases) {
        Built s("x = 12;\n" + FixedLines(40, 10, "\n"));
        s.in.options.highlight = true;
        s.in.options.hlNumbers = true;
        ClearPageBuffers(*s.page, s.in.geometry.textCells, 0x55);
        s.page->pageAttrs[79] = 0x42;  // the end of the first row: no byte is ever written there
        s.Build(c.mode);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(s.end, PassEnd::PageComplete) << mode;
        EXPECT_TRUE(s.notes.secondLineNoted) << mode;
        EXPECT_EQ(s.notes.nextLinePos, 8u) << mode;
        EXPECT_EQ(s.notes.buildOffset, c.wholePage ? 8u + 22 * 11 : 8u) << mode;
        EXPECT_EQ(s.page->pageChars[4], '1') << mode;
        EXPECT_EQ(s.page->pageChars[80] == 'L', c.wholePage) << mode;
        EXPECT_EQ(s.page->cellPos[4] == 4u, c.positions) << mode;
        EXPECT_EQ(s.page->pageAttrs[4] == kColours.number, c.highlighted) << mode;
        EXPECT_EQ(s.page->pageAttrs[79] == kColours.text, c.cleared) << mode;
    }
}

// The viewer hands the builder the same record a test fills by hand: its
// page, from the same options, matches cell for cell.
TEST(PageBuilder, ViewerBuildsTheRecordATestFillsByHand) {
    const std::string text = "<b>x</b> = 12;  // note\r\n\t\"str\" \xB0\xB3 \x01 0x1F\n" + FixedLines(30, 90, "\n");
    struct Case {
        bool wrap, filter, html, highlight;
        int margin;
        uint16_t columnOffset;
    } cases[] = {
        {true, true, false, false, 0, 0}, {true, false, true, true, 3, 0},
        {false, true, true, true, 0, 4},  {false, false, false, true, 20, 7},
    };
    for (const Case& c : cases) {
        ViewerHarness h(text);
        Viewer& v = h.v();
        ViewOptions o;
        o.wrap = c.wrap;
        o.textFilter = c.filter;
        o.leftMargin = c.margin;
        ApplyOptions(v, o);
        v.settings.htmlFilter = FlagOf(c.html);
        v.settings.highlight = FlagOf(c.highlight);
        for (Flag* f : {&v.settings.hlNumbers, &v.settings.hlHex, &v.settings.hlSymbols, &v.settings.hlStrings,
                        &v.settings.hlComment, &v.settings.hlPseudoGraphic, &v.settings.hlBoxLine,
                        &v.settings.hlControl, &v.settings.visibleSpaces}) {
            *f = kOn;
        }
        v.view.columnOffset = c.columnOffset;
        MarkTopStale(v.view);
        Redraw(v);

        Built s(text, o);
        BuildOptions& b = s.in.options;
        b.htmlFilter = c.html;
        b.highlight = c.highlight;
        b.hlNumbers = b.hlHex = b.hlSymbols = b.hlStrings = b.hlComment = true;
        b.hlPseudoGraphic = b.hlBoxLine = b.hlControl = b.visibleSpaces = true;
        s.in.geometry.columnOffset = c.columnOffset;
        const Attributes& a = v.attrs;
        s.in.colours = {a.TextAttr,   a.StopperAttr, a.ControlAttr, a.NumberAttr, a.CommentAttr,
                        a.StringAttr, a.SymbolAttr,  a.PseudoAttr,  a.BoxAttr};
        s.Build();

        const PageBuffers& shown = v.view.page;
        const PageBuffers& built = *s.page;
        int differ = -1;
        for (int i = 0; i < 23 * 80 && differ < 0; ++i) {
            if (shown.pageChars[i] != built.pageChars[i] || shown.pageAttrs[i] != built.pageAttrs[i] ||
                shown.cellPos[i] != built.cellPos[i] || shown.cellFromTab[i] != built.cellFromTab[i] ||
                shown.cellIsSpace[i] != built.cellIsSpace[i]) {
                differ = i;
            }
        }
        EXPECT_EQ(differ, -1) << "wrap " << c.wrap << " filter " << c.filter << " html " << c.html;
        EXPECT_EQ(v.view.buildOffset, s.notes.buildOffset);
        EXPECT_EQ(v.view.nextLinePos, s.notes.nextLinePos);
        EXPECT_EQ(v.view.cutRest, s.notes.cutRest);
    }
}

}  // namespace
}  // namespace morlanta::test
