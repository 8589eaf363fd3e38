// The engines of the dispatch tables and the flush after a command: the
// lookups of both kinds, and the type-ahead kept once when asked.
#include "ui/command_table.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// The handlers only ever set this, so each check clears it to 0 first; 0 afterwards means that no
// entry ran.
int g_ran = 0;
void First(Viewer&) { g_ran = 1; }
void Second(Viewer&) { g_ran = 2; }

TEST(Lookup, KeyMatchesTheScanCodeAloneAndTheFirstEntryWins) {
    ViewerHarness h("x");
    const KeyTableEntry table[] = {{Scan::X, "x", First, "first"},
                                   {Scan::X, "x", Second, "second"},
                                   {Scan::Tab, "Tab", Second, "second"},
                                   {Scan::None, nullptr, nullptr, nullptr}};
    // All four words have 2Dh as their high byte and differ only in the low one (78h, 58h, 18h,
    // 00h), so each finds the first X entry. A match on the second would leave 2.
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
    // Each number is the last column of its area: 0 to 7 run First, 8 runs Second, 9 to 20 run
    // First again, and 21 finds nothing. The entry with 0 ends the table.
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

TEST(Lookup, BarClickWaitsTwoTicksAndKeepsTheKeysTyped) {
    ViewerHarness h("x");
    const BarTableEntry table[] = {{7, First}, {0, nullptr}};
    // Space is queued before the click, so it must still be the next key read once the wait of two
    // ticks is over.
    h.console().TypeAhead(keys::Space);
    uint32_t before = h.console().Ticks();
    DispatchBar(h.v(), table, 3);
    EXPECT_GE(h.console().Ticks(), before + 2);
    ASSERT_TRUE(h.console().KeyWaiting());
    EXPECT_EQ(h.console().ReadKey(), keys::Space);
}

}  // namespace
}  // namespace morlanta::test
