#include "navigation/hex_view.h"

#include <gtest/gtest.h>

#include <random>

#include "files/charsets.h"
#include "files/file_window.h"
#include "support/hex_fixtures.h"
#include "support/iconv_text.h"
#include "support/test_system.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"

namespace morlanta::test {
namespace {

constexpr uint32_t kPage = 23 * 16;  // 80 x 25: 23 rows of 16 bytes

// Shows the hex page at p as a jump does: topPos set, the top marked stale.
void ShowHexAt(Viewer& v, FilePos p) {
    v.view.hexMode = true;
    v.view.topPos = p;
    MarkTopStale(v.view);
    DrawHexPage(v);
}

bool AnyEndFlag(const HexState& s) { return s.hexEndByte || s.hexEndQuad || s.hexEndLine || s.hexEndPage; }

// topPos and topOffset describe the same byte of the block.
void ExpectTopInStep(const Viewer& v) {
    EXPECT_EQ(v.file.windowStart + v.view.topOffset, v.view.topPos);
}

struct PageCase {
    uint32_t size;
    FilePos top;
    int cols, rows;
};

class HexPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(HexPage, MatchesXxd) {
    const PageCase c = GetParam();
    ViewerHarness h(BinaryContent(c.size), c.cols, c.rows, "data.bin");
    ShowHexAt(h.v(), c.top);
    EXPECT_EQ(HexPageBytes(h.v()), static_cast<uint32_t>(c.rows - 2) * 16);
    ExpectPageMatchesXxd(h, HexPageBytes(h.v()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HexPage,
                         ::testing::Values(PageCase{100, 0, 80, 25},       // shorter than a page
                                           PageCase{kPage, 0, 80, 25},     // exactly a page
                                           PageCase{1000, 632, 80, 25},    // the last full page
                                           PageCase{1000, 999, 80, 25},    // one byte, one line
                                           PageCase{30000, 24990, 80, 25},  // beyond the first block
                                           PageCase{5000, 7, 132, 43}));   // a wide, tall screen

TEST(HexView, EveryForwardMoveInAShortFileSetsItsFlagAndKeepsThePage) {
    using Move = void (*)(Viewer&);
    struct Case {
        Move move;
        bool HexState::*flag;
    };
    const Case cases[] = {{HexByteForward, &HexState::hexEndByte},
                          {HexQuadForward, &HexState::hexEndQuad},
                          {HexLineForward, &HexState::hexEndLine},
                          {HexPageForward, &HexState::hexEndPage}};
    for (uint32_t size : {100u, kPage}) {
        for (const Case& c : cases) {
            ViewerHarness h(BinaryContent(size), 80, 25, "short.bin");
            ShowHexAt(h.v(), 0);
            c.move(h.v());
            EXPECT_TRUE(h.v().hex.*c.flag) << size;
            EXPECT_EQ(h.v().view.topPos, 0u);
            ExpectPageMatchesXxd(h, kPage);
            c.move(h.v());  // a set flag: nothing at all
            EXPECT_EQ(h.v().view.topPos, 0u);
        }
    }
}

TEST(HexView, PageWalkOfAThousandBytes) {
    ViewerHarness h(BinaryContent(1000), 80, 25, "k.bin");
    Viewer& v = h.v();
    ShowHexAt(v, 0);
    for (FilePos expected : {368u, 632u, 632u}) {
        HexPageForward(v);
        EXPECT_EQ(v.view.topPos, expected);
        ExpectTopInStep(v);
        ExpectPageMatchesXxd(h, kPage);
    }
    EXPECT_TRUE(v.hex.hexEndPage);
    for (FilePos expected : {264u, 0u}) {
        HexPageBack(v);
        EXPECT_EQ(v.view.topPos, expected);
        EXPECT_FALSE(AnyEndFlag(v.hex));
        ExpectPageMatchesXxd(h, kPage);
    }
}

// 30,000 bytes: the pages walk over the end of the first 25,000-byte block
// and back, every page as xxd shows those bytes.
TEST(HexView, PageWalkAcrossTheBlockBorder) {
    const uint32_t size = 30000;
    ViewerHarness h(BinaryContent(size), 80, 25, "two.bin");
    Viewer& v = h.v();
    ShowHexAt(v, 0);
    const FilePos last = size - kPage;
    FilePos expected = 0;
    while (expected < last) {
        expected = expected + kPage <= last ? expected + kPage : last;
        HexPageForward(v);
        ASSERT_EQ(v.view.topPos, expected);
        ExpectTopInStep(v);
        ExpectPageMatchesXxd(h, kPage);
    }
    HexPageForward(v);
    EXPECT_EQ(v.view.topPos, last);
    EXPECT_TRUE(v.hex.hexEndPage);
    while (expected > 0) {
        expected = expected >= kPage ? expected - kPage : 0;
        HexPageBack(v);
        ASSERT_EQ(v.view.topPos, expected);
        ExpectTopInStep(v);
        ExpectPageMatchesXxd(h, kPage);
    }
}

// Near the end of a block that is not the end of the file, each step still
// moves by its size: the fresh block takes over without losing the key.
TEST(HexView, SmallStepsCrossTheEndOfTheBlock) {
    using Move = void (*)(Viewer&);
    const std::pair<Move, uint32_t> steps[] = {{HexByteForward, 1}, {HexQuadForward, 4}, {HexLineForward, 16}};
    for (auto [move, size] : steps) {
        ViewerHarness h(BinaryContent(30000), 80, 25, "two.bin");
        Viewer& v = h.v();
        v.view.hexMode = true;
        LoadBlockAt(v.file, v.system, 0);
        v.view.topPos = 24500;
        v.view.topOffset = 24500;
        v.view.topOffsetStale = false;
        DrawHexPage(v);
        for (FilePos p = 24500 + size; p <= 24800; p += size) {
            move(v);
            ASSERT_EQ(v.view.topPos, p) << "step " << size;
            ExpectTopInStep(v);
        }
        ExpectPageMatchesXxd(h, kPage);
    }
}

TEST(HexView, BackwardMovesReloadTheBlockAroundTheTop) {
    using Move = void (*)(Viewer&);
    const std::pair<Move, uint32_t> steps[] = {
        {HexByteBack, 1}, {HexQuadBack, 4}, {HexLineBack, 16}, {HexPageBack, kPage}};
    for (FilePos start : {20000u, 40000u}) {
        for (auto [move, size] : steps) {
            ViewerHarness h(BinaryContent(60000), 80, 25, "big.bin");
            Viewer& v = h.v();
            ShowHexAt(v, start);  // the block starts at the top: no byte before it
            move(v);
            EXPECT_EQ(v.view.topPos, start - size) << "from " << start << " by " << size;
            ExpectTopInStep(v);
            EXPECT_TRUE(InBlock(v.file, v.view.topPos - 1));  // bytes before the top are at hand
            ExpectPageMatchesXxd(h, kPage);
        }
    }
}

TEST(HexView, BackwardStepsStopAtTheStartOfTheFile) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "d.bin");
    Viewer& v = h.v();
    ShowHexAt(v, 10);
    HexLineBack(v);  // Up at 10 goes to 0, not below
    EXPECT_EQ(v.view.topPos, 0u);
    ExpectTopInStep(v);
    ExpectPageMatchesXxd(h, kPage);

    ShowHexAt(v, 2);
    HexQuadBack(v);
    EXPECT_EQ(v.view.topPos, 0u);
    ShowHexAt(v, 100);
    HexPageBack(v);
    EXPECT_EQ(v.view.topPos, 0u);

    for (auto move : {HexByteBack, HexQuadBack, HexLineBack, HexPageBack}) {
        move(v);
        EXPECT_EQ(v.view.topPos, 0u);
        ExpectPageMatchesXxd(h, kPage);
    }
}

TEST(HexView, EndFlagsAtTheEndAndABackwardMoveClearsThemAll) {
    ViewerHarness h(BinaryContent(1000), 80, 25, "k.bin");
    Viewer& v = h.v();
    ShowHexAt(v, 0);
    for (int i = 0; i < 3; ++i) HexPageForward(v);
    HexByteForward(v);
    HexQuadForward(v);
    HexLineForward(v);
    EXPECT_EQ(v.view.topPos, 632u);  // the last full page: its end is the file's end
    EXPECT_TRUE(v.hex.hexEndByte && v.hex.hexEndQuad && v.hex.hexEndLine && v.hex.hexEndPage);
    ExpectPageMatchesXxd(h, kPage);

    HexByteBack(v);
    EXPECT_EQ(v.view.topPos, 631u);
    EXPECT_FALSE(AnyEndFlag(v.hex));
    HexLineForward(v);  // fewer than 16 bytes to go: to the last page, flag set
    EXPECT_EQ(v.view.topPos, 632u);
    EXPECT_TRUE(v.hex.hexEndLine);
    EXPECT_FALSE(v.hex.hexEndByte);
}

TEST(HexView, ColoursFollowTheHighlightToggle) {
    ViewerHarness h(BinaryContent(500), 80, 25, "c.bin");
    Viewer& v = h.v();
    const Attributes& a = v.attrs;
    ASSERT_NE(a.CommentAttr, a.TextAttr);
    ASSERT_NE(a.StringAttr, a.TextAttr);
    struct Cell {
        int col;
        uint8_t Attributes::*on;
    };
    const Cell cells[] = {{0, &Attributes::CommentAttr},  {7, &Attributes::CommentAttr},
                          {8, &Attributes::CommentAttr},  {9, &Attributes::TextAttr},
                          {10, &Attributes::TextAttr},    {11, &Attributes::TextAttr},
                          {22, &Attributes::StringAttr},  {36, &Attributes::StringAttr},
                          {50, &Attributes::StringAttr},  {62, &Attributes::TextAttr},
                          {64, &Attributes::StringAttr},  {79, &Attributes::StringAttr}};
    for (Flag highlight : {kOn, kOff}) {
        v.settings.highlight = highlight;
        ShowHexAt(v, 0);
        for (const Cell& c : cells) {
            const uint8_t expected = IsOn(highlight) ? a.*c.on : a.TextAttr;
            EXPECT_EQ(h.console().AttrAt(c.col, 5), expected) << "column " << c.col;
        }
    }
}

// The character column shows each byte through the file's character set.
TEST(HexView, CharacterColumnFollowsTheCharset) {
    struct Case {
        uint8_t charset;
        const char* iconvName;
    };
    for (const Case& c : {Case{kCharsetWin, "CP1251"}, Case{kCharsetKoi, "KOI8-R"}, Case{kCharsetIso, "ISO-8859-5"}}) {
        const std::string letters = RussianSmallLetters();
        const std::string bytes = InCharset(letters, c.iconvName);
        ViewerHarness h(bytes, 80, 25, "ru.txt");
        h.v().settings.charset = c.charset;
        ShowHexAt(h.v(), 0);
        std::string shown;
        for (int done = 0, row = 1; done < static_cast<int>(bytes.size()); done += 16, ++row) {
            shown += h.console().Text(row, 64, std::min(16, static_cast<int>(bytes.size()) - done));
        }
        EXPECT_EQ(shown, letters) << c.iconvName;
    }
    ViewerHarness h(std::string("\xE0"), 80, 25, "a.txt");
    h.v().settings.charset = kCharsetWin;
    ShowHexAt(h.v(), 0);
    EXPECT_EQ(h.console().Text(1, 64, 1), "а");
    EXPECT_EQ(h.console().Text(1, 10, 2), "E0");
}

// UTF-8: a character at its first byte, a middle dot at each byte that
// continues it (on the next line too), a substitute for a character without a
// CP 866 look and for a stray byte; the hex digits are the bytes as they are.
TEST(HexView, Utf8CharactersAtTheirFirstByte) {
    // a 0, ж 1-2, ═ 3-5, an emoji 6-9, a stray 80h at 10, "bcde" 11-14, ж 15-16, z 17.
    const std::string bytes = "a\u0436\u2550\U0001F600\x80" "bcde\u0436z";
    ASSERT_EQ(bytes.size(), 18u);
    ViewerHarness h(bytes, 80, 25, "u.txt");
    h.v().settings.charset = kCharsetUtf8;
    ShowHexAt(h.v(), 0);
    EXPECT_EQ(h.console().Text(1, 64, 16), "aж·═··→···→bcdeж");
    EXPECT_EQ(h.console().Text(2, 64, 2), "·z");
    EXPECT_EQ(h.console().Text(1, 10, 2), "61");
    EXPECT_EQ(h.console().Text(1, 13, 2), "D0");
}

// A jump in hex mode (bookmark, go to) sets topPos and redraws; the page
// then shows the bytes from there, wherever the block stood.
TEST(HexView, RedrawAfterAJumpShowsTheNewTop) {
    ViewerHarness h(BinaryContent(60000), 80, 25, "big.bin");
    Viewer& v = h.v();
    ShowHexAt(v, 100);
    for (FilePos p : {50000u, 24990u, 3u}) {
        v.view.topPos = p;
        MarkTopStale(v.view);
        Redraw(v);
        ExpectPageMatchesXxd(h, kPage);
        ExpectTopInStep(v);
    }
    // Even without the stale mark, a top outside the block is loaded.
    v.view.topPos = 41000;
    Redraw(v);
    ExpectPageMatchesXxd(h, kPage);
}

TEST(HexView, EmptyFileShowsNothingAndMovesStayAtZero) {
    ViewerHarness h("", 80, 25, "empty.txt");
    Viewer& v = h.v();
    ShowHexAt(v, 0);
    for (auto move : {HexByteForward, HexPageForward, HexLineBack}) {
        move(v);
        EXPECT_EQ(v.view.topPos, 0u);
    }
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(TrimmedRow(h, row), "");
}

// Random moves and jumps over three blocks: after each, the page shows the
// file's bytes from topPos, topPos and topOffset agree, a forward move stops
// only at the last full page, and a set end flag means just that.
TEST(HexView, RandomMovesKeepThePageTrue) {
    const uint32_t size = 60000;
    const std::string content = BinaryContent(size);
    ViewerHarness h(content, 80, 25, "walk.bin");
    Viewer& v = h.v();
    v.settings.highlight = kOff;
    ShowHexAt(v, 0);
    using Move = void (*)(Viewer&);
    struct Forward {
        Move move;
        bool HexState::*flag;
    };
    const Forward forward[] = {{HexByteForward, &HexState::hexEndByte},
                               {HexQuadForward, &HexState::hexEndQuad},
                               {HexLineForward, &HexState::hexEndLine},
                               {HexPageForward, &HexState::hexEndPage}};
    const Move back[] = {HexByteBack, HexQuadBack, HexLineBack, HexPageBack};
    const FilePos lastPage = size - kPage;
    std::mt19937 random(20261223);
    for (int i = 0; i < 3000; ++i) {
        const unsigned pick = random() % 100;
        const FilePos before = v.view.topPos;
        if (pick < 3) {
            v.view.topPos = static_cast<FilePos>(random() % size);  // a jump, as a bookmark makes it
            MarkTopStale(v.view);
            Redraw(v);
        } else if (pick < 60) {
            const Forward& f = forward[random() % 4];
            f.move(v);
            if (before <= lastPage) {
                ASSERT_LE(v.view.topPos, lastPage);
            }
            if (v.view.topPos == before) {
                ASSERT_TRUE(v.hex.*f.flag) << "a forward move that did nothing at " << before;
            }
            if (v.hex.*f.flag) {
                ASSERT_EQ(v.view.topPos, before > lastPage ? before : lastPage);
            }
        } else {
            back[random() % 4](v);
            if (before > 0) {
                ASSERT_LT(v.view.topPos, before);
            }
        }
        ASSERT_EQ(v.file.windowStart + v.view.topOffset, v.view.topPos);
        std::string why;
        ASSERT_TRUE(PageShowsContent(h, content, why)) << why << " after move " << i;
    }
}

// --- The hex loop -----------------------------------------------------------

TEST(HexLoop, EnteringShowsTheHexPageOfTheTop) {
    ViewerHarness h(BinaryContent(3000), 80, 25, "e.bin");
    Viewer& v = h.v();
    v.view.topPos = 1234;
    h.console().Check([&](VirtualConsole&) {
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_EQ(v.file.windowStart, 1234u);
        ExpectPageMatchesXxd(h, kPage);
    });
    RunHexView(h);
}

TEST(HexLoop, F4ThreeBytesIntoALineShowsTheTextFromThatByte) {
    ViewerHarness h(NumberedLines(100), 80, 25, "lines.txt");
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    h.console().Check([&](VirtualConsole&) {
        for (int i = 0; i < 3; ++i) HexByteForward(v);
    });
    h.console().Key(keys::F4);
    EnterHexView(v);  // F4 ends the view: no script end reached
    EXPECT_FALSE(v.view.hexMode);
    EXPECT_EQ(v.view.topPos, 3u);
    EXPECT_FALSE(AnyEndFlag(v.hex));
    EXPECT_EQ(TextRow(h, 0), "e 1");
    EXPECT_EQ(TextRow(h, 1), "line 2");
}

TEST(HexLoop, EscLeavesAndClearsTheEndFlags) {
    ViewerHarness h(BinaryContent(100), 80, 25, "s.bin");
    Viewer& v = h.v();
    h.console().Check([&](VirtualConsole&) {
        HexPageForward(v);
        EXPECT_TRUE(v.hex.hexEndPage);
    });
    h.console().Key(keys::Esc);
    EnterHexView(v);
    EXPECT_FALSE(v.view.hexMode);
    EXPECT_FALSE(AnyEndFlag(v.hex));
}

TEST(HexLoop, F10EndsTheProgramNormally) {
    ViewerHarness h(BinaryContent(100), 80, 25, "s.bin");
    h.v().exit.exitCode = 5;  // left behind by an earlier step
    h.console().Key(keys::F10);
    try {
        EnterHexView(h.v());
        ADD_FAILURE() << "F10 did not end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
}

TEST(HexLoop, CtrlOShowsTheUserScreenAndReturnsToTheHexPage) {
    ViewerHarness h(BinaryContent(2000), 80, 25, "s.bin");
    Viewer& v = h.v();
    VirtualConsole& c = h.console();
    c.SetUserScreenText(3, "user$ ls");
    c.SaveUserScreen();
    c.Key(0x180F).Check([](VirtualConsole& con) {
        EXPECT_TRUE(con.UserScreenShown());
        EXPECT_EQ(con.Text(3, 0, 8), "user$ ls");
    });
    c.Key(keys::PgDn).Check([&](VirtualConsole& con) {
        EXPECT_FALSE(con.UserScreenShown());
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_EQ(v.view.topPos, 0u);  // the key that closed the user screen did not reach the hex table
        ExpectPageMatchesXxd(h, kPage);
        EXPECT_EQ(con.Text(24, 31, 7), "F4 Text");
    });
    RunHexView(h);
}

TEST(HexLoop, ModifiersBlankTheBarUntilReleased) {
    ViewerHarness h(BinaryContent(2000), 80, 25, "s.bin");
    Viewer& v = h.v();
    const std::string hexBar =
        "F1 Help                        F4 Text  F5 GoTo             F8 CharSet  F10 Exit";
    const std::string blank(80, ' ');
    // The bottom row and the start of the top row for each state.
    auto expectRows = [&](std::string bottom, std::string top) {
        return [bottom, top](VirtualConsole& c) {
            EXPECT_EQ(c.Row(24), bottom);
            EXPECT_EQ(c.Row(0).substr(0, top.size()), top);
        };
    };
    VirtualConsole& c = h.console();
    c.Check(expectRows(hexBar, "  s.bin"));
    c.Press(kLeftShiftBit).Wait(2).Check(expectRows(blank, blank));
    c.Press(kLeftAltBit).Wait(2).Check(expectRows(blank, blank));  // Shift outranks Alt
    c.Release(kLeftShiftBit).Wait(2).Check(expectRows(blank, " Toggle Bookmark"));
    c.Release(kLeftAltBit).Press(kLeftCtrlBit).Wait(2).Check(expectRows(blank, "  Go to Bookmark"));
    c.Release(kLeftCtrlBit).Wait(2).Check(expectRows(hexBar, "  s.bin"));
    // Back in the text view the normal bar stands there again.
    c.Key(keys::F4);
    EnterHexView(v);
    EXPECT_EQ(h.Row(24), "F1 Help  F2 Wrap ON   F3 Next  F4 Hex   F5 GoTo  F7 Search  F8 CharSet  F10 Exit");
}

struct MouseCase {
    uint8_t buttons;
    int col, row;
    int64_t delta;
};

class HexMouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(HexMouse, ClickInTheTextAreaSteps) {
    const MouseCase m = GetParam();
    ViewerHarness h(BinaryContent(5000), 80, 25, "m.bin");
    Viewer& v = h.v();
    v.startup.mousePresent = true;
    v.view.topPos = 1000;
    h.console().Click(m.col, m.row, m.buttons).Wait(3).Check([&](VirtualConsole&) {
        EXPECT_EQ(static_cast<int64_t>(v.view.topPos), 1000 + m.delta);
        ExpectPageMatchesXxd(h, kPage);
    });
    RunHexView(h);
}

INSTANTIATE_TEST_SUITE_P(Areas, HexMouse,
                         ::testing::Values(MouseCase{kMouseLeft, 5, 10, -1}, MouseCase{kMouseLeft, 75, 10, 1},
                                           MouseCase{kMouseLeft, 40, 11, -16}, MouseCase{kMouseLeft, 40, 12, 16},
                                           MouseCase{kMouseRight, 0, 20, -4}, MouseCase{kMouseRight, 79, 3, 4},
                                           MouseCase{kMouseRight, 40, 1, -int64_t{kPage}},
                                           MouseCase{kMouseRight, 6, 23, int64_t{kPage}},
                                           MouseCase{kMouseMiddle, 74, 12, int64_t{kPage}}));

TEST(HexLoop, HeldLeftButtonRepeatsOncePerTick) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "m.bin");
    Viewer& v = h.v();
    v.startup.mousePresent = true;
    h.console().MoveMouse(40, 20).MouseDown(kMouseLeft).Wait(10).MouseUp().Wait(3).Check([&](VirtualConsole&) {
        EXPECT_GE(v.view.topPos, 16u * 5);
        EXPECT_LE(v.view.topPos, 16u * 12);
        EXPECT_EQ(v.view.topPos % 16, 0u);
    });
    RunHexView(h);
}

TEST(HexLoop, ClicksThatDoNothing) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "m.bin");
    Viewer& v = h.v();
    v.startup.mousePresent = true;
    v.view.topPos = 1000;
    VirtualConsole& c = h.console();
    // The right button moved away before its release.
    c.MoveMouse(40, 20).MouseDown(kMouseRight).MoveMouse(41, 20).MouseUp().Wait(3);
    // With a modifier held.
    c.Press(kLeftShiftBit).Click(40, 20, kMouseLeft).Click(40, 20, kMouseRight).Release(kLeftShiftBit).Wait(3);
    c.Press(kLeftCtrlBit).Click(40, 20, kMouseLeft).Release(kLeftCtrlBit).Wait(3);
    // The top line without a modifier.
    c.Click(40, 0, kMouseLeft).Wait(3);
    c.Check([&](VirtualConsole&) {
        EXPECT_EQ(v.view.topPos, 1000u);
        EXPECT_TRUE(v.view.hexMode);
    });
    RunHexView(h);
}

// The columns of a hex line for the offsets of files of every size: eight
// digits below 4 GiB, then as many as the last offset needs, each one more
// taking a blank (the one after the colon, those after the bars, those
// before them); the characters stay from column 64.
TEST(HexLayout, OffsetDigitsTakeTheBlanks) {
    struct Case {
        FilePos size;
        int digits;
        int groups[4];  // the column of bytes 0, 4, 8 and 12
        int bars[3];
    };
    const Case cases[] = {
        {0, 8, {10, 24, 38, 52}, {22, 36, 50}},
        {0xFFFFFFFFu, 8, {10, 24, 38, 52}, {22, 36, 50}},           // last offset FFFFFFFE
        {0x100000001u, 9, {10, 24, 38, 52}, {22, 36, 50}},          // last offset 100000000
        {0x1000000000u, 9, {10, 24, 38, 52}, {22, 36, 50}},         // FFFFFFFFF
        {0x1000000001u, 10, {11, 24, 37, 50}, {23, 36, 49}},        // 1000000000
        {0x1000000000000u, 12, {13, 26, 39, 52}, {25, 38, 51}},     // FFFFFFFFFFFF
        {0x1000000000001u, 13, {14, 26, 38, 50}, {25, 37, 49}},     // 1000000000000
        {0x7FFFFFFFFFFFFFFFu, 16, {17, 29, 41, 53}, {28, 40, 52}},  // 7FFFFFFFFFFFFFFE
    };
    for (const Case& c : cases) {
        const HexLayout l = HexLayoutFor(c.size);
        EXPECT_EQ(l.digits, c.digits) << c.size;
        for (int g = 0; g < 4; ++g) EXPECT_EQ(l.ByteColumn(4 * g), c.groups[g]) << c.size << " group " << g;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(l.ByteColumn(4 * g + 3) + l.barGap, c.bars[g]) << c.size << " bar " << g;
        // The colon stands before the first byte; the last byte ends before the characters.
        EXPECT_LE(l.digits + 1, l.ByteColumn(0)) << c.size;
        EXPECT_LE(l.ByteColumn(15) + 2, 64) << c.size;
    }
}

}  // namespace
}  // namespace morlanta::test
