// The hex loop's keys and bar, through its key table and bar table: moves,
// bookmarks, the character set, and the bar areas.
#include <gtest/gtest.h>

#include <random>

#include "bookmarks/bookmarks.h"
#include "files/charsets.h"
#include "navigation/hex_view.h"
#include "support/hex_fixtures.h"
#include "support/test_system.h"
#include "support/view_fixtures.h"

namespace morlanta::test {
namespace {

// Input and checks are queued on the harness's VirtualConsole and take effect only while the hex
// view runs, so the state a test sets up front is what the first key or click meets. RunHexView
// plays a script that stays in the view; where the input itself ends the view, the test calls
// EnterHexView directly and looks at what it leaves behind. The page is 23 x 16 = 368 bytes,
// because the top line and the bar take two of the 25 rows.
constexpr uint32_t kPage = 23 * 16;

// The delta is signed and counts from the start at 1000, so PgUp's -368 means a new top of 632.
struct KeyCase {
    KeyWord key;
    int64_t delta;
};

class HexKey : public ::testing::TestWithParam<KeyCase> {};

// Starting at 1000 of 5000 bytes leaves room for a whole page both ways, so no step in the table
// is cut short by an end of the file.
TEST_P(HexKey, MovesTheTop) {
    const KeyCase k = GetParam();
    ViewerHarness h(BinaryContent(5000), 80, 25, "k.bin");
    Viewer& v = h.v();
    v.view.topPos = 1000;
    h.console().Key(k.key).Check([&](VirtualConsole&) {
        EXPECT_EQ(static_cast<int64_t>(v.view.topPos), 1000 + k.delta);
        ExpectPageMatchesXxd(h, kPage);
    });
    RunHexView(h);
}

// End lands on 5000 - 368 = 4632, a delta of 3632. The page size is widened to int64_t before the
// minus sign: negated as uint32_t it would wrap to 4294966928.
INSTANTIATE_TEST_SUITE_P(Keys, HexKey,
                         ::testing::Values(KeyCase{keys::Left, -1}, KeyCase{keys::Right, 1},
                                           KeyCase{0x4B00, -1},  // the keypad arrow, NumLock off
                                           KeyCase{keys::CtrlLeft, -4}, KeyCase{keys::CtrlRight, 4},
                                           KeyCase{keys::Up, -16}, KeyCase{keys::Down, 16},
                                           KeyCase{keys::PgUp, -int64_t{kPage}},
                                           KeyCase{keys::PgDn, int64_t{kPage}},
                                           // The start, and the last full page of the 5000 bytes.
                                           KeyCase{keys::Home, -1000}, KeyCase{keys::End, 5000 - kPage - 1000},
                                           // The letters of pagers.
                                           KeyCase{keys::LowerJ, 16}, KeyCase{keys::LowerK, -16},
                                           KeyCase{keys::LowerB, -int64_t{kPage}},
                                           KeyCase{keys::LowerG, -1000}, KeyCase{keys::UpperG, 5000 - kPage - 1000},
                                           // Keys of the text view do nothing here.
                                           KeyCase{keys::CtrlPgDn, 0}, KeyCase{keys::Space, 0}));

// After End the forward moves stay on the last page, which shows the last
// byte at its end, and the top line says 100%; Home goes back to offset 0.
TEST(HexKeys, EndStopsTheForwardMovesAndHomeGoesBack) {
    // One file longer than a page, one shorter and one empty.
    for (uint32_t size : {5000u, 100u, 0u}) {
        ViewerHarness h(BinaryContent(size), 80, 25, "k.bin");
        Viewer& v = h.v();
        // The test against kPage keeps the unsigned subtraction from wrapping: 100 - 368 would
        // give a huge offset, while the right answer for a file that fits on one page is 0.
        const FilePos last = size > kPage ? size - kPage : 0;
        VirtualConsole& c = h.console();
        c.Key(keys::End);
        for (KeyWord k : {keys::Right, keys::CtrlRight, keys::Down, keys::PgDn}) {
            // The check runs inside RunHexView, after this loop is over, so k is captured by
            // value; size, v and last live until then and may be references.
            c.Key(k).Check([&, k](VirtualConsole& con) {
                EXPECT_EQ(v.view.topPos, last) << size << " " << std::hex << k;
                EXPECT_EQ(con.Text(0, 76, 4), "100%") << size;
                ExpectPageMatchesXxd(h, kPage);
            });
        }
        c.Key(keys::Home).Check([&](VirtualConsole&) {
            EXPECT_EQ(v.view.topPos, 0u);
            ExpectPageMatchesXxd(h, kPage);
        });
        // The earlier Right on the last page has set its end flag, and a set flag turns the
        // forward move into nothing. Reaching 1 here shows that Home cleared it. A file of one
        // page or less has nowhere to move.
        if (size > kPage) {
            c.Key(keys::Right).Check([&](VirtualConsole&) { EXPECT_EQ(v.view.topPos, 1u) << size; });
        }
        RunHexView(h);
    }
}

TEST(HexKeys, PgDnAndPgUpWalkAThousandBytes) {
    ViewerHarness h(BinaryContent(1000), 80, 25, "k.bin");
    Viewer& v = h.v();
    VirtualConsole& c = h.console();
    // The second PgDn would reach 736, past the last full page at 1000 - 368 = 632, so it stops
    // there and the third changes nothing.
    for (FilePos expected : {368u, 632u, 632u}) {
        c.Key(keys::PgDn).Check([&v, &h, expected](VirtualConsole&) {
            EXPECT_EQ(v.view.topPos, expected);
            ExpectPageMatchesXxd(h, kPage);
        });
    }
    // Going back starts from 632, not from a multiple of the page: 632 - 368 = 264, and the next
    // step is cut off at 0.
    for (FilePos expected : {264u, 0u}) {
        c.Key(keys::PgUp).Check([&v, &h, expected](VirtualConsole&) {
            EXPECT_EQ(v.view.topPos, expected);
            ExpectPageMatchesXxd(h, kPage);
        });
    }
    RunHexView(h);
}

TEST(HexKeys, F4AfterThreeRightsShowsTheTextFromThatByte) {
    ViewerHarness h(NumberedLines(100), 80, 25, "lines.txt");
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    h.console().Keys({keys::Right, keys::Right, keys::Right, keys::F4});
    EnterHexView(v);
    EXPECT_FALSE(v.view.hexMode);
    EXPECT_EQ(v.view.topPos, 3u);
    EXPECT_EQ(TextRow(h, 0), "e 1");
}

TEST(HexKeys, BookmarksWorkInTheHexView) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "b.bin");
    Viewer& v = h.v();
    v.settings.sortBookmarks = kOff;
    VirtualConsole& c = h.console();
    // Left Alt + 2 sets bookmark 2 at 16; the plain digit 2 comes back to it.
    c.Key(keys::Down).Press(kLeftAltBit).Key(0x7900).Release(kLeftAltBit).Wait(2);
    // Two pages down take the top from 16 to 752, so a return to 16 can only come from the
    // bookmark. Bookmark 2 is element 1 of the array.
    c.Keys({keys::PgDn, keys::PgDn, 0x0332}).Check([&](VirtualConsole&) {
        EXPECT_EQ(v.bookmarks.bookmarks[1], 16u);
        EXPECT_EQ(v.view.topPos, 16u);
        EXPECT_TRUE(v.view.hexMode);
        ExpectPageMatchesXxd(h, kPage);
    });
    RunHexView(h);
}

TEST(HexKeys, F8CyclesTheCharsetAndRedrawsTheCharacters) {
    ViewerHarness h(std::string("\xE0\xC1"), 80, 25, "ru.txt");
    Viewer& v = h.v();
    // The cycle goes from the DOS set to the Windows one, where the bytes E0 and C1 are the two
    // letters expected below.
    v.settings.charset = kCharsetDos;
    h.console().Key(keys::F8).Check([&](VirtualConsole& c) {
        EXPECT_EQ(v.settings.charset, kCharsetWin);
        EXPECT_EQ(c.Text(1, 64, 2), "аБ");
        EXPECT_TRUE(v.view.hexMode);
    });
    RunHexView(h);
}

TEST(HexBar, F4TextAreaReturnsToTheText) {
    // The label fills columns 31-37; column 38 is the blank after it and still belongs to the
    // area.
    for (int col : {31, 35, 38}) {
        ViewerHarness h(NumberedLines(100), 80, 25, "lines.txt");
        Viewer& v = h.v();
        ApplyOptions(v, ViewOptions{});
        v.startup.mousePresent = true;
        v.view.topPos = 7;  // "line 2"
        h.console().Click(col, 24);
        EnterHexView(v);  // returns: the bar area ended the view
        EXPECT_FALSE(v.view.hexMode);
        EXPECT_EQ(TextRow(h, 0), "line 2") << col;
    }
}

TEST(HexBar, F10ExitAreaEndsTheProgram) {
    ViewerHarness h(BinaryContent(100), 132, 25, "b.bin");
    h.v().startup.mousePresent = true;
    // Column 100 lies to the right of the 80 columns that the bar's text fills on a narrow screen,
    // and a click there still counts as F10.
    h.console().Click(100, 24);
    EXPECT_THROW(EnterHexView(h.v()), ProgramExit);
}

TEST(HexBar, GapsAndTheBlankBarDoNothing) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "b.bin");
    Viewer& v = h.v();
    v.startup.mousePresent = true;
    v.view.topPos = 1000;
    VirtualConsole& c = h.console();
    // The columns fall between labels: 30 is just before "F4 Text" at 31, and 71 just before "F10
    // Exit" at 72.
    c.Click(8, 24).Wait(3).Click(30, 24).Wait(3).Click(50, 24).Wait(3).Click(71, 24).Wait(3);
    // Over the blank bar of a held Shift the "F4 Text" area is gone.
    c.Press(kLeftShiftBit).Wait(2).Click(33, 24).Wait(3).Release(kLeftShiftBit).Wait(2);
    c.Check([&](VirtualConsole& con) {
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_EQ(v.view.topPos, 1000u);
        EXPECT_EQ(con.Text(24, 31, 7), "F4 Text");
    });
    RunHexView(h);
}

// Alt must be down before the click, since only then does the top line offer the bookmark fields.
// Slot 3 is element 2 and takes the current top, 160.
TEST(HexBar, ToggleBookmarkLineClickWithAltHeld) {
    ViewerHarness h(BinaryContent(5000), 80, 25, "b.bin");
    Viewer& v = h.v();
    v.settings.sortBookmarks = kOff;
    v.startup.mousePresent = true;
    v.view.topPos = 160;
    VirtualConsole& c = h.console();
    // Slot 3's field "[3]" stands at columns 27-29.
    c.Press(kLeftAltBit).Wait(2).Click(28, 0).Wait(3).Release(kLeftAltBit).Wait(2);
    c.Check([&](VirtualConsole&) {
        EXPECT_EQ(v.bookmarks.bookmarks[2], 160u);
        EXPECT_TRUE(v.view.hexMode);
    });
    RunHexView(h);
}

// Random keys, clicks and modifiers on screens of several sizes: whatever
// comes, the page shows the file's bytes from topPos at the end of the run.
TEST(HexKeys, RandomInputOnSeveralScreens) {
    const KeyWord moves[] = {keys::Left, keys::Right, keys::Up, keys::Down, keys::PgUp, keys::PgDn,
                             keys::CtrlLeft, keys::CtrlRight, keys::Home, keys::End, 0x0231, 0x0B30};
    const uint16_t modifiers[] = {kLeftShiftBit, kLeftAltBit, kLeftCtrlBit, kRightAltBit};
    struct Screen {
        int cols, rows;
    };
    // The fixed seed repeats the same input in each run. The generator is shared by the three
    // screens, so changing one screen's draws changes those of the screens after it.
    std::mt19937 random(4242);
    for (Screen screen : {Screen{80, 25}, Screen{132, 64}, Screen{90, 30}}) {
        const std::string content = BinaryContent(70000);
        ViewerHarness h(content, screen.cols, screen.rows, "r.bin");
        Viewer& v = h.v();
        v.startup.mousePresent = true;
        v.settings.sortBookmarks = kOff;
        VirtualConsole& c = h.console();
        for (int i = 0; i < 400; ++i) {
            // Six in ten steps are keys, two are clicks and two are modifiers.
            const unsigned pick = random() % 10;
            if (pick < 6) {
                c.Key(moves[random() % std::size(moves)]);
            } else if (pick < 8) {
                // Anywhere but the bar row, whose areas open dialogs or end the run.
                const int col = static_cast<int>(random() % static_cast<unsigned>(screen.cols));
                // The modulus is rows - 1, so on 25 rows the click falls on rows 0 to 23.
                const int row = static_cast<int>(random() % static_cast<unsigned>(screen.rows - 1));
                c.Click(col, row, random() % 2 ? kMouseLeft : kMouseRight).Wait(1);
            } else {
                const uint16_t m = modifiers[random() % std::size(modifiers)];
                // Press and release are queued together, so no modifier is still held when a later
                // key or click comes.
                c.Press(m).Wait(1 + random() % 3).Release(m).Wait(1);
            }
        }
        c.Check([&](VirtualConsole&) {
            // topOffset is the top's place inside the loaded block, so it must add up to topPos
            // with the block's start, whichever block the moves ended in.
            EXPECT_EQ(v.file.windowStart + v.view.topOffset, v.view.topPos);
            std::string why;
            EXPECT_TRUE(PageShowsContent(h, content, why)) << why << " on " << screen.cols << "x" << screen.rows;
        });
        RunHexView(h);
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_LE(v.view.topPos, v.file.fileSize);
    }
}

}  // namespace
}  // namespace morlanta::test
