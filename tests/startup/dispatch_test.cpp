// The dispatch tables: every key bound once per table, every bar covering its
// row with areas in increasing order, and the lookups of both kinds.
#include <gtest/gtest.h>

#include <set>

#include "startup/dispatch.h"
#include "support/session.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

size_t KeyEntries(const KeyTableEntry* t) {
    size_t n = 0;
    while (t[n].scan != 0) ++n;
    return n;
}

void ExpectKeysBoundOnce(const KeyTableEntry* t, size_t expected) {
    std::set<uint8_t> seen;
    size_t n = KeyEntries(t);
    EXPECT_EQ(n, expected);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_TRUE(seen.insert(t[i].scan).second) << "scan code bound twice: " << std::hex << int(t[i].scan);
        EXPECT_NE(t[i].command, nullptr) << i;
    }
}

TEST(KeyTables, EveryScanCodeOnceAndEveryEntryThere) {
    ExpectKeysBoundOnce(kTextKeyTable, 74);
    ExpectKeysBoundOnce(kHexKeyTable, 38);
}

TEST(KeyTables, ScanCodesOfTheTextTableAsListed) {
    // The scan codes in table order; a missing or moved entry shows here.
    const uint8_t expected[] = {
        0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x2D, 0x49, 0x51, 0x47, 0x4F,
        0x0F, 0x48, 0x50, 0x4B, 0x4D, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x70, 0x9B, 0x9D,
        0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0xA3, 0x5E, 0x5F, 0x61, 0x62,
        0x63, 0x64, 0x65, 0x8A, 0x8D, 0x91, 0x73, 0x74, 0x84, 0x76, 0x77, 0x75, 0x54, 0x55, 0x56,
        0x57, 0x58, 0x59, 0x5A, 0x34, 0x33, 0x4E, 0x4A, 0x39, 0x0E, 0x0C, 0x0D, 0x53, 0x52};
    ASSERT_EQ(KeyEntries(kTextKeyTable), sizeof expected);
    for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(kTextKeyTable[i].scan, expected[i]) << i;
}

struct BarCase {
    const char* name;
    const BarTableEntry* table;
    int lastColumn;
    std::vector<int> lastColumns;
};

class BarTables : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarTables, AreasRiseAndEndAtTheRowEnd) {
    const BarCase& c = GetParam();
    std::vector<int> cols;
    for (const BarTableEntry* e = c.table; e->lastCol != 0; ++e) {
        EXPECT_NE(e->command, nullptr);
        if (!cols.empty()) {
            EXPECT_GT(e->lastCol, cols.back());
        }
        cols.push_back(e->lastCol);
    }
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.back(), c.lastColumn);
    EXPECT_EQ(cols, c.lastColumns);
}

const BarCase kBars[] = {
    {"NormalLeft", kNormalBarLeft, 132, {7, 8, 20, 21, 29, 30, 38, 39, 47, 48, 58, 59, 70, 71, 132}},
    {"NormalRight", kNormalBarRight, 132, {7, 8, 20, 21, 29, 30, 38, 39, 47, 48, 58, 59, 70, 71, 132}},
    {"Shift", kShiftBarTable, 132, {9, 20, 31, 42, 56, 67, 132}},
    {"Alt", kAltBarTable, 132, {16, 17, 32, 33, 42, 43, 53, 54, 70, 71, 132}},
    {"Ctrl", kCtrlBarTable, 132, {18, 19, 34, 35, 44, 45, 56, 57, 67, 68, 132}},
    {"ToggleBookmark", kToggleBookmarkBar, 78,
     {18, 21, 22, 25, 26, 29, 30, 33, 34, 37, 38, 41, 42, 45, 46, 49, 50, 53, 54, 58, 61, 66, 67, 78}},
    {"GoToBookmark", kGoToBookmarkBar, 78,
     {18, 21, 22, 25, 26, 29, 30, 33, 34, 37, 38, 41, 42, 45, 46, 49, 50, 53, 54, 58, 61, 69, 70, 78}},
    {"Hex", kHexBarTable, 132, {7, 8, 29, 30, 38, 39, 47, 48, 58, 59, 70, 71, 132}},
};

INSTANTIATE_TEST_SUITE_P(Dispatch, BarTables, ::testing::ValuesIn(kBars),
                         [](const auto& param) { return std::string(param.param.name); });

int g_ran = 0;
void First(Viewer&) { g_ran = 1; }
void Second(Viewer&) { g_ran = 2; }

TEST(Lookup, KeyMatchesTheScanCodeAloneAndTheFirstEntryWins) {
    ViewerHarness h("x");
    const KeyTableEntry table[] = {{0x2D, First}, {0x2D, Second}, {0x0F, Second}, {0, nullptr}};
    for (KeyWord k : {KeyWord{0x2D78}, KeyWord{0x2D58}, KeyWord{0x2D18}, KeyWord{0x2D00}}) {
        g_ran = 0;
        EXPECT_TRUE(DispatchKey(h.v(), table, k));
        EXPECT_EQ(g_ran, 1);
    }
    g_ran = 0;
    EXPECT_TRUE(DispatchKey(h.v(), table, 0x0F00));  // Shift-Tab is Tab
    EXPECT_EQ(g_ran, 2);
    g_ran = 0;
    EXPECT_FALSE(DispatchKey(h.v(), table, 0x1E61));
    EXPECT_EQ(g_ran, 0);
}

TEST(Lookup, BarColumnFindsItsAreaAndNothingBeyondTheLast) {
    ViewerHarness h("x");
    const BarTableEntry table[] = {{7, First}, {8, Second}, {20, First}, {0, nullptr}};
    const struct {
        int col, ran;
    } cases[] = {{0, 1}, {7, 1}, {8, 2}, {9, 1}, {20, 1}, {21, 0}};
    for (auto c : cases) {
        g_ran = 0;
        DispatchBar(h.v(), table, c.col);
        EXPECT_EQ(g_ran, c.ran) << c.col;
    }
}

TEST(Lookup, BarClickFlushesTheKeyboardAfterTwoTicks) {
    ViewerHarness h("x");
    const BarTableEntry table[] = {{7, First}, {0, nullptr}};
    h.console().PushKey(0x3920);
    uint32_t before = h.console().Ticks();
    DispatchBar(h.v(), table, 3);
    EXPECT_FALSE(h.console().KeyWaiting());
    EXPECT_GE(h.console().Ticks(), before + 2);
}

TEST(Lookup, FlushKeepsTypeAheadOnceWhenAsked) {
    ViewerHarness h("x");
    h.v().events.keepTypeAhead = true;
    h.console().PushKey(0x3920);
    FlushKeys(h.v());
    EXPECT_FALSE(h.v().events.keepTypeAhead);
    EXPECT_TRUE(h.console().KeyWaiting());
    FlushKeys(h.v());
    EXPECT_FALSE(h.console().KeyWaiting());
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(HexTable, AShiftedDigitGoesToItsBookmarkInTheHexView) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    Viewer& v = s.viewer();
    FilePos mark = 0;
    s.Keys({keys::PgDn, KeyWord{0x7800}});  // Alt-1 marks the second page
    s.Check([&](VirtualConsole&) {
        mark = v.view.topPos;
        EXPECT_GT(mark, 0u);
    });
    s.Keys({keys::Home, keys::F4, KeyWord{0x0221}});  // "!" is Shift-1
    s.Check([&](VirtualConsole&) {
        EXPECT_TRUE(v.view.hexMode);
        EXPECT_EQ(v.view.topPos, mark);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
}

}  // namespace
}  // namespace morlanta::test
