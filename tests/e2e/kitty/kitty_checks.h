// Checks shared by the kitty end-to-end tests: the page on the screen, and
// the shell's screen and terminal once the viewer has ended.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/kitty/kitty_e2e.h"
#include "e2e/kitty/kitty_harness.h"

namespace morlanta::test {

// The text of fixture line `fileLine` as the screen shows it.
inline std::string ExpectedRow(int fileLine) {
    return fileLine == kRussianLine ? std::string(kRussianText) : FixtureLine(fileLine);
}

// Rows 1 to 23 of an 80 x 25 screen hold the text, from fixture line `firstLine`.
inline bool PageStartsAt(const std::vector<std::string>& rows, int firstLine) {
    if (rows.size() < 24) return false;
    for (int r = 1; r <= 23; ++r)
        if (rows[r] != ExpectedRow(firstLine + r - 1)) return false;
    return true;
}

// Text a terminal reply or a key sequence leaves when it reaches a shell:
// an echoed escape ("^["), CSI parameters ("[?1u", "99;5u", "1;2:3A"), or
// the raw escape byte itself.
inline bool LooksLikeLeakedSequence(const std::string& row) {
    static const std::regex kLeak(R"((\^\[|\x1b|\[\?|[0-9]+;[0-9:;]*[u~A-DFHPQRS]|[0-9]+:[0-9]+u))");
    return std::regex_search(row, kLeak);
}

// The shell's screen once the viewer has ended: the first marker where the
// wrapper printed it, then only `shellNote` (what the shell itself says about
// the viewer's end, if anything), then the second marker; the same modes, no
// input left over, and nothing of the viewer's screen.
inline void ExpectShellScreenBack(KittyTerminal& term, const WrapperReport& report, const char* shellNote) {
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
inline const char* SigtermNote(const WrapperReport& report) {
    return report.viewerStatus == 128 + SIGTERM ? "Terminated" : nullptr;
}

// The Ctrl bar or the Go to Bookmark line of a held Ctrl on the screen.
inline bool ShowsCtrlChrome(const std::vector<std::string>& rows) {
    return rows.size() > 24 && (rows[24].rfind(" F2 HtmlFilter", 0) == 0 || rows[0].rfind("  Go to Bookmark", 0) == 0);
}

}  // namespace morlanta::test
