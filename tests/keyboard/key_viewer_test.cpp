// The key-code viewer of /k and /l run whole: the screen of each key as the
// PC shows it (key word = scan code x 256 + character), F10 to end, and the
// listing file's lines byte for byte.
#include "keyboard/key_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// An 80-cell row of blanks with texts put at their columns.
struct RowImage {
    std::string bytes = std::string(80, ' ');
    RowImage& At(int col, const std::string& text) {
        bytes.replace(static_cast<size_t>(col), text.size(), text);
        return *this;
    }
};

const std::string kHexLabel = "      \"Hex\" = ";
const std::string kDecLabel = "      \"Dec\" = ";
const std::string kAsciiLabel = "   \"ASCII\" = ";

struct Shown {
    const char* name;
    KeyWord key;
    const char* ahHex;
    const char* ahDec;
    const char* alHex;
    const char* alDec;
};

// Worked out by hand from each key word.
const Shown kShown[] = {
    {"a", 0x1E61, "1E", "30", "61", "97"},
    {"gray Left", 0x4BE0, "4B", "75", "E0", "224"},
    {"keypad Left, Num Lock off", 0x4B00, "4B", "75", "00", "0"},
    {"Enter", 0x1C0D, "1C", "28", "0D", "13"},
    {"Shift-F10", 0x5D00, "5D", "93", "00", "0"},
    {"Ctrl-F10", 0x6700, "67", "103", "00", "0"},
    {"Alt-F10", 0x7100, "71", "113", "00", "0"},
    {"Esc", 0x011B, "01", "1", "1B", "27"},
    {"CP 866 letter Zhe", 0x0086, "00", "0", "86", "134"},
};

TEST(KeyViewer, TheScreenBeforeAnyKey) {
    Session s({"/k"});
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.RowRaw(1), RowImage{}.At(0, "                    R O M - B I O S     I N T E R R U P T S ").bytes);
        EXPECT_EQ(c.RowRaw(3), RowImage{}.At(0, "                         INT 16H  -  Keyboard Services").bytes);
        EXPECT_EQ(c.RowRaw(5), RowImage{}.At(28, "   Press  any  key").bytes);
        EXPECT_EQ(c.RowRaw(24), RowImage{}.At(0, " F10 (AH=44H) Exit").bytes);
        EXPECT_EQ(c.RowRaw(11), std::string(80, ' '));
        EXPECT_EQ(c.AttrAt(20, 1), 0x3E);
        EXPECT_EQ(c.AttrAt(25, 3), 0x3B);
        EXPECT_EQ(c.AttrAt(31, 5), 0x38);
        EXPECT_EQ(c.AttrAt(1, 24), 0x38);
        EXPECT_EQ(c.AttrAt(79, 24), 0x30);
        EXPECT_EQ(c.AttrAt(40, 12), 0x30);
    });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
}

// The screen is 80 x 25 in any window of 25 rows or more; in one of 24 rows
// it is 80 x 24 and the hint stands on its last row.
TEST(KeyViewer, HintStandsOnTheLastRowOfTheWindow) {
    const struct {
        int cols, rows, wantRows;
    } cases[] = {{80, 24, 24}, {80, 25, 25}, {120, 24, 24}, {200, 60, 25}};
    for (auto w : cases) {
        Session s({"/k"}, w.cols, w.rows);
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.ScreenCols(), 80);
            EXPECT_EQ(c.ScreenRows(), w.wantRows);
            EXPECT_EQ(c.RowRaw(w.wantRows - 1), RowImage{}.At(0, " F10 (AH=44H) Exit").bytes) << w.cols << "x" << w.rows;
            EXPECT_EQ(c.RowRaw(5), RowImage{}.At(28, "   Press  any  key").bytes);
        });
        s.Keys({F10});
        RunResult r = s.Run();
        EXPECT_TRUE(r.exited);
    }
}

TEST(KeyViewer, EachKeyShowsItsScanCodeAndCharacter) {
    Session s({"/k"});
    // One after the other, so that a short value follows a long one and the
    // clearing of each row shows.
    for (const Shown& k : kShown) {
        s.Keys({k.key}).Check([&k](VirtualConsole& c) {
            const std::string ch(1, static_cast<char>(k.key & 0xFF));
            EXPECT_EQ(c.RowRaw(9), RowImage{}.At(20, "AH").At(38, "AL").bytes) << k.name;
            EXPECT_EQ(c.RowRaw(11), RowImage{}
                                        .At(10, kHexLabel + k.ahHex)
                                        .At(28, kHexLabel + k.alHex)
                                        .At(48, kAsciiLabel + ch)
                                        .bytes)
                << k.name;
            EXPECT_EQ(c.RowRaw(12), RowImage{}.At(10, kDecLabel + k.ahDec).At(28, kDecLabel + k.alDec).bytes)
                << k.name;
            EXPECT_EQ(c.AttrAt(20, 9), 0x3E);
            EXPECT_EQ(c.AttrAt(38, 9), 0x3E);
            EXPECT_EQ(c.AttrAt(23, 11), 0x30);  // the label
            EXPECT_EQ(c.AttrAt(24, 11), 0x3F);  // the value
            EXPECT_EQ(c.AttrAt(26, 11), 0x30);  // cleared after it
            EXPECT_EQ(c.AttrAt(42, 12), 0x3F);
            EXPECT_EQ(c.AttrAt(48, 11), 0x3B);
            EXPECT_EQ(c.AttrAt(61, 11), 0x3F);  // the character cell
            EXPECT_EQ(c.AttrAt(62, 11), 0x30);
            EXPECT_EQ(c.CursorRow(), 80);
            EXPECT_EQ(c.CursorCol(), 0);
        });
    }
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(s.dir().Exists(kKeyListingName));  // only /l writes it
}

TEST(KeyViewer, F10EndsAndIsNeitherShownNorListed) {
    Session s({"/l"});
    s.Keys({0x1E61}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(11, 24, 2), "1E"); });
    s.Keys({F10, 0x3062});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.console().PendingSteps(), 1u);  // the key after F10 was never read
    EXPECT_EQ(s.dir().Read(kKeyListingName), " dw 1E61h  ;  a\r\n");
    EXPECT_TRUE(s.console().UserScreenShown());
}

// The listing lines built by hand: " dw ", four digits, "h  ;  ", the byte, CR, LF.
std::string Line(const char* word, char ch) { return std::string(" dw ") + word + "h  ;  " + ch + "\r\n"; }

TEST(KeyViewer, TheListingHoldsOneSeventeenByteLinePerKey) {
    Session s({"/l"});
    // An earlier run's listing is replaced, not added to.
    s.dir().Write(kKeyListingName, Line("2D78", 'x') + Line("2D78", 'x'));
    s.Keys({0x1E61, 0x1C0D, 0x4BE0, 0x4B00, 0x1E00, 0x0A28, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    const std::string expected = Line("1E61", 'a') + Line("1C0D", '\r') + Line("4BE0", '\xE0') +
                                 Line("4B00", '\0') + Line("1E00", '\0') + Line("0A28", '(');
    const std::string listing = s.dir().Read(kKeyListingName);
    EXPECT_EQ(listing.size(), 6u * 17u);
    EXPECT_EQ(listing, expected);
}

TEST(KeyViewer, AListingThatCannotBeCreatedLeavesTheScreenWorking) {
    Session s({"/l"});
    s.dir().Write(std::string(kKeyListingName) + "/inside", "a directory stands in the way");
    s.Keys({0x1E61}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(11, 24, 2), "1E"); });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.dir().Read(std::string(kKeyListingName) + "/inside"), "a directory stands in the way");
    // Said in the shell once the screen is gone, with the name and the cause.
    EXPECT_EQ(r.output, "morlanta: scancode.lst: Is a directory\r\n");
}

// A FIFO planted under the listing's name (by anyone, where FIFOs in shared
// folders are not protected) neither holds the screen nor gets the keys.
TEST(KeyViewer, AFifoUnderTheListingsNameIsRefusedWithItsReason) {
    Session s({"/l"});
    ASSERT_EQ(mkfifo((s.dir().path() + "/" + kKeyListingName).c_str(), 0600), 0);
    s.Keys({0x1E61}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(11, 24, 2), "1E"); });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "morlanta: scancode.lst: Not a regular file\r\n");
}

TEST(KeyViewer, AFailedWriteTurnsTheListingOffAndKeepsWhatWasWritten) {
    Session s({"/l"});
    s.system().writeFault.onCall = 2;
    s.system().writeFault.error = kErrWriteFault;
    s.Keys({0x1E61, 0x3062, 0x2E63}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(11, 42, 2), "63"); });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.system().writes, 2);  // nothing more was tried after the failure
    EXPECT_EQ(s.dir().Read(kKeyListingName), Line("1E61", 'a'));
    EXPECT_EQ(r.output, "morlanta: scancode.lst: Write fault.\r\n");
}

}  // namespace
}  // namespace morlanta::test
