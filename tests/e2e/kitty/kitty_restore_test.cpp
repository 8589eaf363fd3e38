// The terminal after the viewer in kitty: whichever way the viewer ends, the
// shell gets back its own screen, its terminal modes and no stray input.
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"

namespace morlanta::test {
namespace {

// Text a terminal reply or a key sequence leaves when it reaches a shell:
// an echoed escape ("^["), CSI parameters ("[?1u", "99;5u", "1;2:3A"), or
// the raw escape byte itself.
bool LooksLikeLeakedSequence(const std::string& row) {
    static const std::regex kLeak(R"((\^\[|\x1b|\[\?|[0-9]+;[0-9:;]*[u~A-DFHPQRS]|[0-9]+:[0-9]+u))");
    return std::regex_search(row, kLeak);
}

// The shell's screen once the viewer has ended: the first marker where the
// wrapper printed it, then only `shellNote` (what the shell itself says about
// the viewer's end, if anything), then the second marker; the same modes, no
// input left over, and nothing of the viewer's screen.
void ExpectShellScreenBack(KittyTerminal& term, const WrapperReport& report, const char* shellNote) {
    const std::vector<std::string> notes = shellNote != nullptr ? std::vector<std::string>{shellNote}
                                                                : std::vector<std::string>{};
    const int markerRow = 1 + static_cast<int>(notes.size());
    EXPECT_TRUE(term.WaitRowStartsWith(markerRow, kAfterViewerMarker)) << term.LastScreen();
    const std::vector<std::string>& rows = term.LastRows();
    ASSERT_GT(static_cast<int>(rows.size()), markerRow) << term.LastScreen();
    EXPECT_EQ(rows[0], kBeforeViewerMarker) << term.LastScreen();
    for (int r = 1; r < markerRow; ++r) EXPECT_EQ(rows[r], notes[r - 1]) << term.LastScreen();
    EXPECT_NE(rows[markerRow].find("modes=same"), std::string::npos) << rows[markerRow];

    EXPECT_FALSE(report.modesBefore.empty());
    EXPECT_EQ(report.modesAfter, report.modesBefore) << "stty -g before and after the viewer";
    EXPECT_EQ(report.leakedHex, "") << "bytes that reached the shell after the viewer ended (hex)";

    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_FALSE(LooksLikeLeakedSequence(rows[r])) << "row " << r << ":\n" << term.LastScreen();
        EXPECT_EQ(rows[r].find(kNormalBarStart), std::string::npos) << "row " << r << ":\n" << term.LastScreen();
    }
    for (size_t r = markerRow + 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], "") << "row " << r << ":\n" << term.LastScreen();
}

// A viewer ended by SIGTERM may end by the signal itself (after restoring the
// terminal); then the shell notes it.
const char* SigtermNote(const WrapperReport& report) {
    return report.viewerStatus == 128 + SIGTERM ? "Terminated" : nullptr;
}

TEST_F(KittyE2E, F10EndsTheRunAndGivesTheShellItsTerminalBack) {
    ASSERT_TRUE(term.Key("F10"));
    WrapperReport report;
    ASSERT_TRUE(term.WaitViewerEnded(report)) << "the viewer did not end after F10:\n" << term.LastScreen();
    EXPECT_EQ(report.viewerStatus, 0);
    ExpectShellScreenBack(term, report, nullptr);
}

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
