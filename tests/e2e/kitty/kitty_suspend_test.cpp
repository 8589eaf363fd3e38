// Ctrl-Z in kitty where the viewer cannot be stopped: the wrapper is no
// job-control shell, so the kernel discards the stop signal of its orphaned
// process group. The viewer gives the terminal back, continues at once, takes
// it again, and goes on as before: the same page, no bar left over from the
// Ctrl that was held for the Ctrl-Z, the keyboard protocol on, a clean exit.
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

TEST_F(KittyE2E, CtrlZThatCannotStopLeavesTheViewerAsItWas) {
    ASSERT_TRUE(term.Key("Next"));
    ASSERT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 24); }))
        << term.LastScreen();

    ASSERT_TRUE(term.Key("ctrl+z"));
    const bool normalBar = term.WaitFor([&](const std::vector<std::string>& rows) {
        return PageStartsAt(rows, 24) && rows.size() > 24 && rows[24].rfind(kNormalBarStart, 0) == 0 &&
               !ShowsCtrlChrome(rows);
    });
    // Ctrl was let go while the terminal was given back: no bar may stay.
    ASSERT_TRUE(normalBar) << "after Ctrl-Z the same page and the normal bar should be back:\n" << term.LastScreen();

    // The held modifiers are reported again, and keys still move the page.
    ASSERT_TRUE(term.KeyDown("Shift_L"));
    EXPECT_TRUE(term.WaitRowStartsWith(LastRow(), "F1 Nmb")) << term.LastScreen();
    ASSERT_TRUE(term.KeyUp("Shift_L"));
    EXPECT_TRUE(term.WaitRowStartsWith(LastRow(), kNormalBarStart)) << term.LastScreen();
    ASSERT_TRUE(term.Key("Prior"));
    EXPECT_TRUE(term.WaitFor([](const std::vector<std::string>& rows) { return PageStartsAt(rows, 1); }))
        << term.LastScreen();

    ASSERT_TRUE(term.Key("F10"));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
    ExpectShellScreenBack(term, report, nullptr);
}

}  // namespace
}  // namespace morlanta::test
