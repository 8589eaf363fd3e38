// Follow mode and the watch on the viewed file in kitty: the test adds to
// the fixture file while the viewer shows it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

bool RowHas(const std::vector<std::string>& rows, int row, const std::string& text) {
    return static_cast<int>(rows.size()) > row && rows[row].find(text) != std::string::npos;
}

// A line every 50 ms, each on the last text row before the next comes; then
// a key stops following and what comes later leaves the view where it is.
TEST_F(KittyE2E, FollowModeShowsASlowWritersLinesUntilAKey) {
    ASSERT_TRUE(term.Key("F"));
    ASSERT_TRUE(term.WaitRowHolds(0, "* Following *")) << term.LastScreen();
    EXPECT_TRUE(term.WaitRowHolds(23, FixtureLine(kFixtureLines))) << term.LastScreen();
    for (int n = kFixtureLines + 1; n <= kFixtureLines + 10; ++n) {
        AppendTo(term.FixturePath(), FixtureLine(n) + "\r\n");
        ASSERT_TRUE(term.WaitRowHolds(23, FixtureLine(n))) << term.LastScreen();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(term.Key("Up"));  // stops following, and moves up a line
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return !RowHas(rows, 0, "Following") && RowHas(rows, 23, FixtureLine(kFixtureLines + 9));
    })) << term.LastScreen();
    AppendTo(term.FixturePath(), "after following\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<std::string> rows;
    ASSERT_TRUE(term.ReadScreen(rows));
    for (const std::string& row : rows) EXPECT_EQ(row.find("after following"), std::string::npos) << row;
}

TEST_F(KittyE2E, FollowModeStartsAgainAfterATruncationAndReopensARotatedFile) {
    ASSERT_TRUE(term.Key("F"));
    ASSERT_TRUE(term.WaitRowHolds(0, "* Following *")) << term.LastScreen();
    ASSERT_EQ(truncate(term.FixturePath().c_str(), 0), 0);
    AppendTo(term.FixturePath(), "cut and begun again\r\n");
    EXPECT_TRUE(term.WaitRowHolds(1, "cut and begun again")) << term.LastScreen();
    ASSERT_EQ(std::rename(term.FixturePath().c_str(), (term.FixturePath() + ".1").c_str()), 0);
    AppendTo(term.FixturePath(), "a new file of the name\r\n");
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) {
        return RowHas(rows, 1, "a new file of the name") && RowHas(rows, 0, "File replaced");
    })) << term.LastScreen();
}

// Without follow mode a file that grows shows its new size with no key.
TEST_F(KittyE2E, AGrownFileShowsItsNewSizeWithoutAKey) {
    const std::string before = FixtureFile();
    AppendTo(term.FixturePath(), "one more line\r\n");  // 15 bytes
    char size[32];
    const size_t grown = before.size() + 15;
    std::snprintf(size, sizeof size, "%zu,%03zu bytes", grown / 1000, grown % 1000);
    EXPECT_TRUE(term.WaitRowHolds(0, size)) << size << "\n" << term.LastScreen();
}

}  // namespace
}  // namespace morlanta::test
