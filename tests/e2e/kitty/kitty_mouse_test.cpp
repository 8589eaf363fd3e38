// The mouse in kitty: SGR reports of clicks and the wheel reach the viewer as
// its commands.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

constexpr int kLeft = 1;
constexpr int kRight = 3;
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;

bool WaitPage(KittyTerminal& term, int firstLine) {
    return term.WaitFor([&](const std::vector<std::string>& rows) { return PageStartsAt(rows, firstLine); });
}

TEST_F(KittyE2E, WheelScrollsThreeLinesANotch) {
    // A notch is three gray Down (or Up) keys: all three move the page.
    ASSERT_TRUE(WaitPage(term, 1)) << term.LastScreen();
    ASSERT_TRUE(term.Click(40, 10, kWheelDown, 0));
    EXPECT_TRUE(WaitPage(term, 4)) << "one notch down:\n" << term.LastScreen();
    ASSERT_TRUE(term.Click(40, 10, kWheelUp, 0));
    EXPECT_TRUE(WaitPage(term, 1)) << "one notch up:\n" << term.LastScreen();
}

TEST_F(KittyE2E, RightClickPagesDownInTheLowerHalfAndUpInTheUpperHalf) {
    ASSERT_TRUE(WaitPage(term, 1)) << term.LastScreen();
    ASSERT_TRUE(term.Click(40, 20, kRight));
    EXPECT_TRUE(WaitPage(term, 24)) << "right click on row 20:\n" << term.LastScreen();
    ASSERT_TRUE(term.Click(40, 4, kRight));
    EXPECT_TRUE(WaitPage(term, 1)) << "right click on row 4:\n" << term.LastScreen();
}

TEST_F(KittyE2E, QuickClicksAreNotLost) {
    // Press and release reach the terminal together (a tap on a touchpad, a
    // slow link): each click still pages.
    ASSERT_TRUE(WaitPage(term, 1)) << term.LastScreen();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(term.Click(40, 20, kRight, 0));
        ASSERT_TRUE(WaitPage(term, 1 + 23 * i)) << "quick click " << i << ":\n" << term.LastScreen();
    }
}

TEST_F(KittyE2E, ClickOnTheExitKeyOfTheBarEndsTheRun) {
    ASSERT_TRUE(term.Click(76, LastRow(), kLeft));  // "F10 Exit" at columns 72-79
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << "the viewer did not end:\n" << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
    ExpectShellScreenBack(term, report, nullptr);
}

}  // namespace
}  // namespace morlanta::test
