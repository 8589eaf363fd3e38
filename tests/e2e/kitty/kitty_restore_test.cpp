// The terminal after the viewer in kitty: whichever way the viewer ends, the
// shell gets back its own screen, its terminal modes and no stray input.
#include <signal.h>

#include <cctype>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_checks.h"
#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

// The keys that end a run, as xdotool names them.
const char* const kExitKeys[] = {"F10", "Escape", "alt+x"};

class KittyExit : public KittyE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(KittyExit, KeyEndsTheRunAndGivesTheShellItsTerminalBack) {
    ASSERT_TRUE(term.Key(GetParam()));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << "the viewer did not end after " << GetParam() << ":\n"
                                              << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
    ExpectShellScreenBack(term, report, nullptr);
}

std::string ExitKeyName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != 0; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(KittyE2EExitKeys, KittyExit, ::testing::ValuesIn(kExitKeys), ExitKeyName);

TEST_F(KittyE2E, SigtermEndsTheRunAndGivesTheShellItsTerminalBack) {
    ASSERT_TRUE(term.SignalViewer(SIGTERM));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << "the viewer did not end after SIGTERM:\n" << term.LastScreen();
    ExpectShellScreenBack(term, report, SigtermNote(report));
}

TEST_F(KittyE2E, ExitWithAModifierHeldLeavesNoKeyEventsBehind) {
    // Left Ctrl still down when the viewer ends: its release comes after the
    // keyboard mode was given back, and must not reach the shell as text.
    ASSERT_TRUE(term.KeyDown("Control_L"));
    ASSERT_TRUE(term.WaitRowStartsWith(LastRow(), " F2 HtmlFilter")) << term.LastScreen();
    ASSERT_TRUE(term.SignalViewer(SIGTERM));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << "the viewer did not end:\n" << term.LastScreen();
    ASSERT_TRUE(term.KeyUp("Control_L"));
    ExpectShellScreenBack(term, report, SigtermNote(report));
}

}  // namespace
}  // namespace morlanta::test
