// The dispatch tables: every key bound once per table, every bar covering its
// row with areas in increasing order.
#include <gtest/gtest.h>

#include <set>

#include "bookmarks/bookmark_bars.h"
#include "navigation/hex_keys.h"
#include "startup/dispatch.h"
#include "support/session.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

// A key bound twice in one table would leave its second command unreachable.
void ExpectKeysBoundOnce(const KeyTableEntry* t) {
    // The set is new for each call, so the two tables may share a scan code, but one table may not
    // repeat it.
    std::set<uint8_t> seen;
    // Scan::None ends a table; without that entry the loop would run past the array.
    for (size_t i = 0; t[i].scan != Scan::None; ++i) {
        const uint8_t scan = ScanByte(t[i].scan);
        EXPECT_TRUE(seen.insert(scan).second) << "scan code bound twice: " << std::hex << int(scan);
        EXPECT_NE(t[i].command, nullptr) << i;
    }
}

TEST(KeyTables, EveryScanCodeOnce) {
    ExpectKeysBoundOnce(kTextKeyTable);
    ExpectKeysBoundOnce(kHexKeyTable);
}

struct BarCase {
    const char* name;
    const BarTableEntry* table;
    int lastColumn;
};

class BarTables : public ::testing::TestWithParam<BarCase> {};

// lastCol is the right end of an area and 0 ends the table. The ends must rise strictly, since an
// entry equal to or below the one before it would have no columns of its own.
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
    // back() on an empty vector is undefined, so an empty table has to stop the test here.
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.back(), c.lastColumn);
}

const BarCase kBars[] = {
    {"NormalLeft", kNormalBarLeft, 132},
    {"NormalRight", kNormalBarRight, 132},
    {"Shift", kShiftBarTable, 132},
    {"Alt", kAltBarTable, 132},
    {"Ctrl", kCtrlBarTable, 132},
    {"ToggleBookmark", kToggleBookmarkBar, 78},
    {"GoToBookmark", kGoToBookmarkBar, 78},
    {"Hex", kHexBarTable, 132},
};

INSTANTIATE_TEST_SUITE_P(Dispatch, BarTables, ::testing::ValuesIn(kBars),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(HexTable, AShiftedDigitGoesToItsBookmarkInTheHexView) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    Viewer& v = s.viewer();
    // Filled by the first check and read by the second. Both run inside Run(), so the variable has
    // to outlive the script.
    FilePos mark = 0;
    s.Keys({keys::PgDn, keys::Alt1});  // Alt-1 marks the second page
    s.Check([&](VirtualConsole&) {
        mark = v.view.topPos;
        // Home also leads to offset 0, so a mark of 0 would let the last comparison pass without
        // any jump.
        EXPECT_GT(mark, 0u);
    });
    // Home leaves the marked page first, so only the bookmark can bring it back. The high byte
    // 0x02 is the scan code of the 1 key and the low byte 0x21 is the character.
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
