// The overstrike and colour filter: the SGR sequences and struck characters
// read from tables of hand-computed cases, then pages built with it on (the
// cells' characters, colours and bold and underline), a sequence or a struck
// character cut by the end of a block, and the colours of a page that starts
// inside a line.
#include "view/sgr_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/charsets.h"
#include "files/file_window.h"
#include "platform/cp866.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct SeqCase {
    const char* bytes;
    SeqKind kind;
    int length;
};

TEST(SgrFilter, ScansSgrSequencesAndLeavesEveryOtherOne) {
    const std::string longOne = "\x1b[" + std::string(70, '1') + "m";
    const std::string longCut = "\x1b[" + std::string(70, '1');
    const SeqCase cases[] = {
        {"\x1b[31m", SeqKind::Sgr, 5},
        {"\x1b[m", SeqKind::Sgr, 3},
        {"\x1b[38;2;255;0;0mX", SeqKind::Sgr, 15},
        {"\x1b[38:2::1:2:3m", SeqKind::Sgr, 14},
        {"\x1b[31", SeqKind::CutOff, 0},
        {"\x1b[", SeqKind::CutOff, 0},
        {"\x1b", SeqKind::CutOff, 0},
        {"\x1b[31x", SeqKind::NotSgr, 0},     // another final byte
        {"\x1b[K", SeqKind::NotSgr, 0},       // erase to the end of the line
        {"\x1b[?25h", SeqKind::NotSgr, 0},    // a private mode
        {"\x1b]0;title\x07", SeqKind::NotSgr, 0},
        {"\x1b(B", SeqKind::NotSgr, 0},
        {"\x1b[31\nm", SeqKind::NotSgr, 0},   // a line end inside
        {"\x1b[1 m", SeqKind::NotSgr, 0},     // an intermediate byte
        {longOne.c_str(), SeqKind::NotSgr, 0},  // longer than any SGR the filter takes
        {longCut.c_str(), SeqKind::NotSgr, 0},
    };
    for (const SeqCase& c : cases) {
        const std::string s = c.bytes;
        const SeqScan r = ScanSgrSequence(Bytes(s), 0, s.size());
        EXPECT_EQ(r.kind, c.kind) << s.substr(1);
        EXPECT_EQ(r.length, c.length) << s.substr(1);
    }
}

struct SgrCase {
    const char* sequences;  // applied one after another to a plain state
    uint8_t fg, bg, style;
    bool reverse;
};

constexpr uint8_t T = kTextColour;
constexpr uint8_t B = kStyleBold, U = kStyleUnderline;

// The VGA numbers of the expected colours, worked out by hand: ANSI red (1)
// is VGA 4, green 2, yellow 6, blue 1, magenta 5, cyan 3; bright adds 8; the
// 256-colour and 24-bit ones by the least squared distance to
// 000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF
// 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF.
TEST(SgrFilter, AppliesTheSequencesAsTheColoursAndStylesTheyName) {
    const SgrCase cases[] = {
        {"\x1b[30m", 0, T, 0, false},
        {"\x1b[31m", 4, T, 0, false},
        {"\x1b[32m", 2, T, 0, false},
        {"\x1b[33m", 6, T, 0, false},
        {"\x1b[34m", 1, T, 0, false},
        {"\x1b[35m", 5, T, 0, false},
        {"\x1b[36m", 3, T, 0, false},
        {"\x1b[37m", 7, T, 0, false},
        {"\x1b[91m", 12, T, 0, false},
        {"\x1b[94m", 9, T, 0, false},
        {"\x1b[97m", 15, T, 0, false},
        {"\x1b[41m", T, 4, 0, false},
        {"\x1b[104m", T, 9, 0, false},
        {"\x1b[1m", T, T, B, false},
        {"\x1b[4m", T, T, U, false},
        {"\x1b[1;4m", T, T, B | U, false},
        {"\x1b[01;31m", 4, T, B, false},  // as ls and grep write it
        {"\x1b[1;31m\x1b[0m", T, T, 0, false},
        {"\x1b[1;31;42m\x1b[m", T, T, 0, false},
        {"\x1b[31;42m\x1b[39m", T, 2, 0, false},
        {"\x1b[31;42m\x1b[49m", 4, T, 0, false},
        {"\x1b[1;4m\x1b[22m", T, T, U, false},
        {"\x1b[1;4m\x1b[24m", T, T, B, false},
        {"\x1b[7m", T, T, 0, true},
        {"\x1b[7m\x1b[27m", T, T, 0, false},
        {"\x1b[3;5;31m", 4, T, 0, false},  // italic and blink passed over
        {"\x1b[38;5;2m", 2, T, 0, false},
        {"\x1b[38;5;9m", 12, T, 0, false},
        {"\x1b[38;5;196m", 4, T, 0, false},   // FF0000: AA0000 at 85^2, FF5555 at 2 x 85^2
        {"\x1b[38;5;46m", 2, T, 0, false},    // 00FF00
        {"\x1b[38;5;232m", 0, T, 0, false},   // 080808
        {"\x1b[38;5;244m", 7, T, 0, false},   // 808080: AAAAAA at 3 x 42^2, 555555 at 3 x 43^2
        {"\x1b[48;5;21m", T, 1, 0, false},    // 0000FF: 0000AA at 85^2, 5555FF at 2 x 85^2
        {"\x1b[38;2;255;255;85m", 14, T, 0, false},
        {"\x1b[38;2;10;10;10m", 0, T, 0, false},
        {"\x1b[48;2;0;0;170m", T, 1, 0, false},
        {"\x1b[38:2::255:85:255m", 13, T, 0, false},
        {"\x1b[38:2:255:85:255m", 13, T, 0, false},
        {"\x1b[38:5:12m", 9, T, 0, false},
        {"\x1b[1;38;5;46;4m", 2, T, B | U, false},
        {"\x1b[38;2;1;2m\x1b[4m", T, T, U, false},  // a 24-bit colour cut short names none
        {"\x1b[38;5m", T, T, 0, false},
        {"\x1b[38;5;300m", T, T, 0, false},  // no such entry
    };
    for (const SgrCase& c : cases) {
        SgrState s;
        const std::string all = c.sequences;
        for (size_t at = 0; at < all.size();) {
            const SeqScan seq = ScanSgrSequence(Bytes(all), at, all.size());
            ASSERT_EQ(seq.kind, SeqKind::Sgr) << all.substr(1);
            ApplySgr(s, Bytes(all) + at, seq.length);
            at += seq.length;
        }
        EXPECT_EQ(s.fg, c.fg) << all.substr(1);
        EXPECT_EQ(s.bg, c.bg) << all.substr(1);
        EXPECT_EQ(s.style, c.style) << all.substr(1);
        EXPECT_EQ(s.reverse, c.reverse) << all.substr(1);
    }
}

TEST(SgrFilter, TheAttributeTakesTheTextColoursWhereTheSequencesSetNone) {
    SgrState s;
    EXPECT_EQ(SgrAttr(s, 0x1B), 0x1B);
    s.fg = 4;
    EXPECT_EQ(SgrAttr(s, 0x1B), 0x14);
    s.bg = 2;
    EXPECT_EQ(SgrAttr(s, 0x1B), 0x24);
    s.reverse = true;
    EXPECT_EQ(SgrAttr(s, 0x1B), 0x42);
    s = SgrState{};
    s.reverse = true;
    EXPECT_EQ(SgrAttr(s, 0x1B), 0xB1);
}

struct StrikeCase {
    const char* bytes;
    int length, shown, shownLength;
    uint8_t style;
    bool cutOff;
};

TEST(SgrFilter, ReadsStruckCharacters) {
    const StrikeCase cases[] = {
        {"N\bNx", 3, 0, 1, B, false},
        {"_\bNx", 3, 2, 1, U, false},
        {"N\b_x", 3, 0, 1, U, false},
        {"_\bN\bNx", 5, 2, 1, B | U, false},
        {"_\b_x", 3, 0, 1, B, false},  // a bold underscore
        {"a\bbx", 1, 0, 1, 0, false},   // two different letters: the BS stays
        {"Nx", 1, 0, 1, 0, false},
        {"N", 1, 0, 1, 0, true},         // a BS may follow in the next block
        {"N\b", 1, 0, 1, 0, true},
        {"N\bN", 3, 0, 1, B, true},      // and another stroke after it
        {"\t\b\tx", 1, 0, 1, 0, false},  // control bytes are not struck
        {"a\b\nx", 1, 0, 1, 0, false},
    };
    for (const StrikeCase& c : cases) {
        const std::string s = c.bytes;
        const StruckChar r = ScanOverstrike(Bytes(s), 0, 1, s.size(), false);
        EXPECT_EQ(r.length, c.length) << s;
        EXPECT_EQ(r.shown, c.shown) << s;
        EXPECT_EQ(r.shownLength, c.shownLength) << s;
        EXPECT_EQ(r.style, c.style) << s;
        EXPECT_EQ(r.cutOff, c.cutOff) << s;
    }
    // UTF-8: a letter of two bytes struck over itself, and under an underscore.
    const std::string zhe = "\xD0\xB6\b\xD0\xB6.";
    StruckChar r = ScanOverstrike(Bytes(zhe), 0, 2, zhe.size(), true);
    EXPECT_EQ(r.length, 5);
    EXPECT_EQ(r.style, B);
    const std::string under = "_\b\xD0\xB6.";
    r = ScanOverstrike(Bytes(under), 0, 1, under.size(), true);
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(r.shown, 2);
    EXPECT_EQ(r.shownLength, 2);
    EXPECT_EQ(r.style, U);
    // The second half of the letter in the next block.
    const std::string cut = "\xD0\xB6\b\xD0";
    EXPECT_TRUE(ScanOverstrike(Bytes(cut), 0, 2, cut.size(), true).cutOff);
}

TEST(SgrFilter, TheFirstBlockDecidesByWhatItHolds) {
    EXPECT_TRUE(HoldsStyleSequences(Bytes(std::string("N\bNA\bA")), 6));
    EXPECT_TRUE(HoldsStyleSequences(Bytes(std::string("x _\bs")), 5));
    const std::string sgr = "plain \x1b[33mcommit\x1b[m";
    EXPECT_TRUE(HoldsStyleSequences(Bytes(sgr), sgr.size()));
    const std::string other = "plain \x1b[2J text a\bb \b";
    EXPECT_FALSE(HoldsStyleSequences(Bytes(other), other.size()));
    EXPECT_FALSE(HoldsStyleSequences(Bytes(std::string("")), 0));
}

TEST(SgrFilter, StripsTheTextTheSearchCompares) {
    const std::string s = "\x1b[1mN\bNA\bA\x1b[0m _\bx\x1b[2J";
    uint8_t text[64];
    uint32_t from[64];
    size_t used = 0;
    const size_t n = StripStyleSequences(Bytes(s), s.size(), false, true, text, from, used);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), n), "NA x\x1b[2J");
    EXPECT_EQ(used, s.size());
    EXPECT_EQ(from[0], 4u);   // the first stroke of N
    EXPECT_EQ(from[1], 7u);
    EXPECT_EQ(from[2], 14u);  // the blank after the reset
    EXPECT_EQ(from[3], 15u);  // x, shown under the underscore: its strokes start there
    // Not the end of the file: what the end may cut is left for the next
    // block, a sequence and a character a BS may still follow.
    const std::string cut = "ab\x1b[3";
    size_t m = StripStyleSequences(Bytes(cut), cut.size(), false, false, text, from, used);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), m), "ab");
    EXPECT_EQ(used, 2u);
    const std::string strike = "abN";
    m = StripStyleSequences(Bytes(strike), strike.size(), false, false, text, from, used);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), m), "ab");
    EXPECT_EQ(used, 2u);
}

// Pages built from an input record with the filter on: the text is one
// block, the whole file, on an 80 x 25 screen.
constexpr BuildColours kColours = {0x07, 0x4E, 0x0D, 0x0B, 0x08, 0x0A, 0x0E, 0x06, 0x02};

struct StyledPage {
    explicit StyledPage(const std::string& text, bool textStyles = true, bool filter = true, bool textFilter = true)
        : bytes(text), page(std::make_unique<PageBuffers>()) {
        in.block.data = Bytes(bytes);
        in.block.length = static_cast<uint16_t>(bytes.size());
        in.block.fileSize = static_cast<FilePos>(bytes.size());
        in.options.styleFilter = filter;
        in.options.textStyles = textStyles;
        in.options.textFilter = textFilter;
        in.geometry.cols = 80;
        in.geometry.textCells = 80 * 23;
        in.colours = kColours;
        ClearPageBuffers(*page, in.geometry.textCells, in.colours.text);
        StartPageBuild(in.match, state, notes);
        BuildPass(in, BuildMode::Show, state, *page, notes);
    }
    std::string Row(int row) const {
        std::string r(reinterpret_cast<const char*>(page->pageChars) + row * 80, 80);
        r = Cp866ToUtf8(r, true);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r;
    }
    std::string bytes;
    BuildInput in;
    BuildState state;
    PageNotes notes;
    std::unique_ptr<PageBuffers> page;
};

TEST(SgrPage, StruckCharactersShowOnceInBoldAndUnderline) {
    StyledPage p("N\bNA\bAM\bME\bE l\bls\bs [_\bO_\bP_\bT]\n");
    EXPECT_EQ(p.Row(0), "NAME ls [OPT]");
    for (int c : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(p.page->cellStyle[c], kStyleBold) << c;
    for (int c : {4, 7, 8, 12}) EXPECT_EQ(p.page->cellStyle[c], 0) << c;
    for (int c : {9, 10, 11}) EXPECT_EQ(p.page->cellStyle[c], kStyleUnderline) << c;
    // Every cell keeps the text's colours and the position of its first stroke.
    for (int c = 0; c < 13; ++c) EXPECT_EQ(p.page->pageAttrs[c], kColours.text) << c;
    EXPECT_EQ(p.page->cellPos[0], 0u);
    EXPECT_EQ(p.page->cellPos[1], 3u);
    EXPECT_EQ(p.page->cellPos[8], 20u);
    EXPECT_EQ(p.page->cellPos[9], 21u);
}

TEST(SgrPage, WithoutTheScreensStylesBoldAndUnderlineTakeTheHighlightColours) {
    StyledPage p("N\bN _\bx\n", false);
    EXPECT_EQ(p.Row(0), "N x");
    EXPECT_EQ(p.page->pageAttrs[0], kColours.number);
    EXPECT_EQ(p.page->pageAttrs[1], kColours.text);
    EXPECT_EQ(p.page->pageAttrs[2], kColours.string);
    EXPECT_EQ(p.page->cellStyle[0], 0);
}

TEST(SgrPage, ColourSequencesColourTheTextThatFollows) {
    StyledPage p("\x1b[31mred\x1b[0m plain \x1b[1;44mbold\x1b[m\n");
    EXPECT_EQ(p.Row(0), "red plain bold");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(p.page->pageAttrs[c], 0x04) << c;
    for (int c = 3; c < 10; ++c) EXPECT_EQ(p.page->pageAttrs[c], kColours.text) << c;
    for (int c = 10; c < 14; ++c) {
        EXPECT_EQ(p.page->pageAttrs[c], 0x17) << c;
        EXPECT_EQ(p.page->cellStyle[c], kStyleBold) << c;
    }
    EXPECT_EQ(p.page->cellPos[0], 5u);
}

TEST(SgrPage, ColoursStartPlainOnEveryLine) {
    StyledPage p("\x1b[32mgreen runs on\nnext\n");
    EXPECT_EQ(p.page->pageAttrs[0], 0x02);
    EXPECT_EQ(p.page->pageAttrs[80], kColours.text);
}

TEST(SgrPage, OtherSequencesShowAsTheyAreAndTheFilterOffShowsEverything) {
    // With the text filter the ESC of another sequence is hidden as any
    // control byte is; without it, it shows as its glyph.
    StyledPage hidden("a\x1b[2Jb\x1b[31\n");
    EXPECT_EQ(hidden.Row(0), "a[2Jb[31");
    StyledPage glyphs("a\x1b[2Jb\n", true, true, false);
    EXPECT_EQ(glyphs.Row(0).substr(0, 1 + 3), "a\u2190");
    EXPECT_NE(glyphs.Row(0).find("[2Jb"), std::string::npos);
    StyledPage off("\x1b[31mred N\bN\n", true, false, false);
    EXPECT_EQ(off.Row(0).find("[31mred N"), 3u);
    EXPECT_EQ(off.page->pageAttrs[5], kColours.text);
}

// Through the viewer: the page from a top inside the block loaded at 0, so
// that the build runs over the end of the first block of 25,000 bytes.
std::string Filler(size_t n) {
    std::string s;
    while (s.size() + 10 <= n) s += "filler...\n";
    if (s.size() < n) s += std::string(n - s.size() - 1, '.') + "\n";
    return s;
}

void ShowFromBlockAtZero(Viewer& v, FilePos top) {
    LoadBlockAt(v.file, v.system, 0);
    v.view.topPos = top;
    v.view.topOffset = static_cast<uint16_t>(top);
    v.view.topOffsetStale = false;
    v.view.styleFilter = true;
    Redraw(v);
}

TEST(SgrPage, ASequenceCutByTheEndOfTheBlockIsReadWholeFromTheNext) {
    for (size_t escAt : {24996u, 24997u, 24998u, 24999u}) {
        const std::string head = Filler(24990);
        const std::string text = head + std::string(escAt - head.size(), 'x') + "\x1b[31mred\x1b[0m tail\n" + Filler(100);
        ViewerHarness h(text);
        ApplyOptions(h.v(), ViewOptions{});
        ShowFromBlockAtZero(h.v(), head.size());
        const std::string row = TextRow(h, 0);
        EXPECT_EQ(row, std::string(escAt - head.size(), 'x') + "red tail") << escAt;
        const int redCol = static_cast<int>(escAt - head.size());
        const ScreenCell* cells = h.console().Cells() + 80;  // the first text row
        EXPECT_EQ(cells[redCol].attr & 0x0F, 4) << escAt;
        EXPECT_EQ(cells[redCol + 3].attr, h.v().attrs.TextAttr) << escAt;
    }
}

TEST(SgrPage, AStruckCharacterCutByTheEndOfTheBlockIsReadWholeFromTheNext) {
    for (size_t at : {24997u, 24998u, 24999u}) {
        const std::string head = Filler(24990);
        const std::string text = head + std::string(at - head.size(), 'x') + "N\bN_\bA.\n" + Filler(100);
        ViewerHarness h(text);
        ApplyOptions(h.v(), ViewOptions{});
        ShowFromBlockAtZero(h.v(), head.size());
        const int col = static_cast<int>(at - head.size());
        EXPECT_EQ(TextRow(h, 0), std::string(static_cast<size_t>(col), 'x') + "NA.") << at;
        const ScreenCell* cells = h.console().Cells() + 80;
        EXPECT_EQ(cells[col].style, kStyleBold) << at;
        EXPECT_EQ(cells[col + 1].style, kStyleUnderline) << at;
        EXPECT_EQ(cells[col + 2].style, 0) << at;
    }
}

TEST(SgrPage, APageThatStartsInsideAWrappedLineStartsPlain) {
    // The first row of the line is red to its end; the page that starts at
    // the second row shows it in the text's colours: a page depends on its
    // top alone.
    const std::string text = "\x1b[31m" + std::string(100, 'r') + "\n";
    ViewerHarness h(text);
    ApplyOptions(h.v(), ViewOptions{});
    h.v().view.styleFilter = true;
    ShowAt(h.v(), 0);
    EXPECT_EQ(h.console().Cells()[80].attr & 0x0F, 4);
    EXPECT_EQ(h.console().Cells()[160].attr & 0x0F, 4);
    ShowAt(h.v(), 85);
    EXPECT_EQ(TextRow(h, 0), std::string(20, 'r'));
    EXPECT_EQ(h.console().Cells()[80].attr, h.v().attrs.TextAttr);
}

}  // namespace
}  // namespace morlanta::test
