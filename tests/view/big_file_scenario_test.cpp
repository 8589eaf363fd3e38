// A sparse file of 5 GiB viewed whole: its size on the top line, End, go to
// and a search past 4 GiB, a bookmark there, the hex view's offsets, and the
// stored files, which keep nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr uint64_t kBigSize = 5 * kGiB;               // 5,368,709,120
constexpr uint64_t kNeedleAt = 4 * kGiB + 1000000;    // 4,295,967,296 = 1000F4240h
const std::string kFirstLine = "the first line of a big file\n";
const std::string kNeedleLine = "needle beyond four gigabytes\n";
const std::string kLastLine = "the last line of the big file\n";

// The big file in the session's directory; false (and the test skipped) where
// it cannot be made.
bool WriteBigFile(Session& s) {
    return MakeSparseFile(s.dir().path() + "/big.bin", kBigSize,
                          {{0, kFirstLine}, {kNeedleAt, kNeedleLine}, {kBigSize - kLastLine.size() - 1, "\n" + kLastLine}});
}

std::string Line(const std::string& withEnd) { return withEnd.substr(0, withEnd.size() - 1); }

bool StartsWith(const std::string& row, const std::string& text) { return row.compare(0, text.size(), text) == 0; }

TEST(BigFileScenario, TopLineEndHomeGoToAndBackspace) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Check([&](VirtualConsole& c) {
        EXPECT_TRUE(StartsWith(c.Row(1), Line(kFirstLine))) << c.Row(1);
        // The size fills columns 21-33: at 1,000,000,000 and more no " bytes".
        EXPECT_EQ(c.Text(0, 20, 18), " 5,368,709,120    ") << c.Row(0);
        EXPECT_EQ(c.Text(0, 76, 4), "  0%");
    });
    s.Keys({End});
    s.Check([&](VirtualConsole& c) {
        EXPECT_GT(TopPos(s), 4 * kGiB);
        // Each row above the last line stands for 10,000 NUL bytes: the page
        // ends with the last line's LF, 220,000 bytes or so below its top.
        EXPECT_EQ(c.Text(0, 76, 4), " 99%");
        EXPECT_TRUE(StartsWith(c.Row(23), Line(kLastLine))) << c.Screen();
        bool shown = false;
        for (int row = 1; row < 24; ++row) shown = shown || StartsWith(c.Row(row), Line(kLastLine));
        EXPECT_TRUE(shown) << c.Screen();
    });
    s.Keys({Home});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), 0u);
        EXPECT_TRUE(StartsWith(c.Row(1), Line(kFirstLine)));
    });
    // Decimal: 4,295,967,296, which is 80 % of the way (4295967296 x 100 / 5368709120 = 80.02).
    s.Keys({F5});
    TypeText(s, "4295967296");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt);
        EXPECT_TRUE(StartsWith(c.Row(1), Line(kNeedleLine))) << c.Row(1);
        EXPECT_EQ(c.Text(0, 76, 4), " 80%");
    });
    // Back to the start and forward again.
    s.Keys({Backspace});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 0u); });
    s.Keys({Backspace});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), kNeedleAt); });
    // Hexadecimal: 100000000h is 4 GiB, 1000F4240h the needle's line.
    s.Keys({Home, F5});
    TypeText(s, "100000000h");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 4 * kGiB); });
    s.Keys({F5});
    TypeText(s, "1000F4240h");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt);
        EXPECT_TRUE(StartsWith(c.Row(1), Line(kNeedleLine))) << c.Row(1);
    });
    // The last byte is the largest offset taken; the size itself is not.
    s.Keys({F5});
    TypeText(s, "5368709120");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(14).find("Value is not correct"), std::string::npos) << c.Screen();
    });
    s.Keys({Space});
    s.Check([&](VirtualConsole& c) { EXPECT_NE(c.Row(14).find("Dec, Hex(h), %, Line L1200"), std::string::npos); });
    s.Keys({Esc});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), kNeedleAt); });
    s.Keys({F5});
    TypeText(s, "13FFFFFFFh");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), kBigSize - 1); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// Back from five megabytes past the needle, ? finds it beyond 4 GiB, in the
// text view, and n in the hex view from three megabytes past it.
TEST(BigFileScenario, BackwardSearchPastFourGiB) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Keys({F5});
    TypeText(s, std::to_string(kNeedleAt + 5000000));
    s.Keys({Enter, Question});
    TypeText(s, "NEEDLE");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, kNeedleAt);
        bool shown = false;
        for (int row = 1; row < 24; ++row) shown = shown || StartsWith(c.Row(row), Line(kNeedleLine));
        EXPECT_TRUE(shown) << c.Screen();
    });
    s.Keys({F5});
    TypeText(s, std::to_string(kNeedleAt + 3000000));
    s.Keys({Enter, F4, LowerN});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, kNeedleAt);
        // Two lines above the match's line: 1000F4220h.
        EXPECT_EQ(c.Text(1, 0, 10), "1000F4220:") << c.Screen();
        EXPECT_EQ(c.Text(3, 64, 6), "needle");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A regular expression from 4 GiB finds the needle past it, marked over
// its whole length.
TEST(BigFileScenario, ARegularExpressionPastFourGiB) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Keys({F5});
    TypeText(s, "4294967296");
    s.Keys({Enter, F7, AltR});
    TypeText(s, "ne+dle\\s+b\\w+");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(s.viewer().search.foundFirst, kNeedleAt);
        EXPECT_EQ(s.viewer().search.foundEnd, kNeedleAt + 13);
        EXPECT_FALSE(s.viewer().search.wrapped);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(BigFileScenario, SearchAndBookmarkPastFourGiB) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Keys({F5});
    TypeText(s, "4294967296");
    s.Keys({Enter, F7});
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, kNeedleAt);
        bool shown = false;
        for (int row = 1; row < 24; ++row) shown = shown || StartsWith(c.Row(row), Line(kNeedleLine));
        EXPECT_TRUE(shown) << c.Screen();
    });
    s.Keys({F5});
    TypeText(s, "4295967296");
    s.Keys({Enter});
    s.console().Press(kLeftAltBit);
    s.Keys({Alt1});
    s.console().Release(kLeftAltBit);
    s.Keys({Home});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().bookmarks.bookmarks[0], kNeedleAt);
        EXPECT_EQ(c.Text(0, 0, 4), "    ");
    });
    s.Keys({Digit1});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt);
        EXPECT_EQ(c.Text(0, 0, 4), "[01]");
        EXPECT_TRUE(StartsWith(c.Row(1), Line(kNeedleLine))) << c.Row(1);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// The right Alt's PageStart line: the top and the offset under the pointer
// (three bytes into the needle's line) past 4 GiB, in decimal and in hex.
TEST(BigFileScenario, PageStartPastFourGiB) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Keys({F5});
    TypeText(s, "4295967296");
    s.Keys({Enter});
    s.console().MoveMouse(3, 1).Press(kRightAltBit).Wait(3).Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 12, 14), "4,295,967,296 ") << c.Row(0);
        EXPECT_EQ(c.Text(0, 33, 14), "4,295,967,299 ") << c.Row(0);
        EXPECT_EQ(c.Text(0, 54, 13), "1000F4243    ") << c.Row(0);
    });
    s.console().Release(kRightAltBit).Wait(3);
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// The offsets of a 5 GiB file take nine digits (its last is 13FFFFFFFh): the
// blank after the colon gives way, the bytes stay in their columns. Laid out
// by hand from the bytes of the lines.
TEST(BigFileScenario, HexViewShowsNineDigitOffsets) {
    Session s({"/d", "big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.Keys({F4});
    s.Check([&](VirtualConsole& c) {
        // "the first line o" at 0.
        EXPECT_EQ(c.RowRaw(1), "000000000:74 68 65 20 \xB3 66 69 72 73 \xB3 74 20 6C 69 \xB3 6E 65 20 6F the first line o");
        EXPECT_EQ(c.RowRaw(2).substr(0, 10), "000000010:");
        EXPECT_EQ(c.Text(0, 18, 20), "5,368,709,120 bytes ");
    });
    s.Keys({F5});
    TypeText(s, "1000F4240");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt);
        // "needle beyond fo" at 1000F4240h, "ur gigabytes\n" and NUL bytes after it.
        EXPECT_EQ(c.RowRaw(1), "1000F4240:6E 65 65 64 \xB3 6C 65 20 62 \xB3 65 79 6F 6E \xB3 64 20 66 6F needle beyond fo");
        EXPECT_EQ(c.RowRaw(2).substr(0, 63),
                  "1000F4250:75 72 20 67 \xB3 69 67 61 62 \xB3 79 74 65 73 \xB3 0A 00 00 00");
        EXPECT_EQ(c.Text(0, 76, 4), " 80%");
    });
    s.Keys({Down});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt + 16);
        EXPECT_EQ(c.RowRaw(1).substr(0, 10), "1000F4250:");
    });
    // Back in the text from the first byte of the hex page.
    s.Keys({F4});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kNeedleAt + 16);
        EXPECT_TRUE(StartsWith(c.Row(1), "ur gigabytes")) << c.Row(1);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// Offsets of a file of 1 TiB take thirteen decimal digits: the go-to field
// grows to hold them (offsets below 100,000,000,000 keep the field of
// eleven characters), and the hex view's offsets take ten digits.
TEST(BigFileScenario, OneTiBTakesLongerOffsets) {
    Session s({"/d", "huge.bin"});
    constexpr uint64_t kTiB = uint64_t{1} << 40;  // 1,099,511,627,776
    const std::string tail = "the end of a tebibyte\n";
    if (!MakeSparseFile(s.dir().path() + "/huge.bin", kTiB, {{kTiB - tail.size(), tail}}))
        GTEST_SKIP() << "no sparse files of 1 TiB in " << s.dir().path();
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(0, 20, 18), " 1,099,511,627,776") << c.Row(0); });
    s.Keys({F5});
    s.Check([&](VirtualConsole& c) {
        // Thirteen digits: the field is 14 cells wide from column 33, its
        // shade 20 cells from column 30, in the window of 30 columns.
        EXPECT_EQ(c.CharAt(29, 11), ' ');
        EXPECT_EQ(c.CharAt(30, 11), 0xB1);
        EXPECT_EQ(c.CharAt(49, 11), 0xB1);
        EXPECT_EQ(c.CharAt(50, 11), ' ');
    });
    // 1,099,511,627,754 = 2^40 - 22, the first byte of the last line.
    TypeText(s, "1099511627754");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kTiB - tail.size());
        EXPECT_TRUE(StartsWith(c.Row(1), "the end of a tebibyte")) << c.Row(1);
        EXPECT_EQ(c.Text(0, 76, 4), "100%");  // the block holds the end
    });
    // In the hex view: FFFFFFFFEAh is the same byte; offsets of 10 digits
    // (FFFFFFFFFF), the blanks after the bars given up.
    s.Keys({F4, F5});
    TypeText(s, "FFFFFFFFEA");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(TopPos(s), kTiB - tail.size());
        EXPECT_EQ(c.RowRaw(1), "FFFFFFFFEA:74 68 65 20 \xB3" "65 6E 64 20 \xB3" "6F 66 20 61 \xB3" "20 74 65 62   the end of a teb");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// Bytes of a file, or "" when it is missing.
std::string Stored(Session& s, const char* name) {
    return s.dir().Exists(name) ? s.dir().Read(name) : std::string();
}

// A run that views the big file (End, a go to and a bookmark past 4 GiB, a
// favourite refused there) and then a small file leaves the same settings
// and history files as a run that views the small file alone: nothing of
// the big file is stored.
TEST(BigFileScenario, NothingOfTheBigFileIsStored) {
    const std::string small = NumberedLines(100);
    Session alone({"small.txt"});
    alone.dir().Write("small.txt", small);
    alone.Keys({PgDn, Esc});
    alone.Run();
    const std::string ini = Stored(alone, "bin/Morlanta.INI");
    const std::string his = Stored(alone, "bin/Morlanta.HIS");
    ASSERT_EQ(ini.size(), 5681u);
    ASSERT_EQ(his.size(), 1082u);

    Session s({"big.bin"});
    if (!WriteBigFile(s)) GTEST_SKIP() << "no sparse files in " << s.dir().path();
    s.dir().Write("small.txt", small);
    s.Keys({End, F5});
    TypeText(s, "4295967296");
    s.Keys({Enter});
    s.console().Press(kLeftAltBit);
    s.Keys({Alt1});
    s.console().Release(kLeftAltBit);
    s.Keys({F9, Ins});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find("A position or bookmark lies past 4 GiB: Favorites cannot keep it"), std::string::npos)
            << c.Screen();
    });
    s.Keys({Space});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().favorites.anyFavorite, 0); });
    s.Keys({Esc, CtrlN});
    TypeText(s, "small.txt");
    s.Keys({Enter, PgDn, Esc});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(Stored(s, "bin/Morlanta.INI") == ini) << "the settings file differs";
    EXPECT_TRUE(Stored(s, "bin/Morlanta.HIS") == his) << "the history file differs";
}

}  // namespace
}  // namespace morlanta::test
