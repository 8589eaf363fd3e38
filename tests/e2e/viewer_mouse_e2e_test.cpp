// The viewer itself in a pseudo-terminal under libvterm: a click on the
// bottom bar and a wheel turn reach their commands, and the bookmark lines
// follow the left Alt and the left Ctrl sent as keyboard-protocol events.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

const char* const kViewer = MORLANTA_BINARY;

struct ViewerRun {
    TempDir dir;
    PtyTerminal term;
    bool Start(const std::string& text, PtyOptions o = PtyOptions{}) {
        dir.Write("a.txt", text);
        o.cwd = dir.path();
        return term.Start({kViewer, "/d", "a.txt"}, o) && term.WaitRow(1, "line 1");
    }
};

TEST(ViewerE2E, AClickOnTheBarAndAWheelTurn) {
    ViewerRun run;
    ASSERT_TRUE(run.Start(NumberedLines(200)));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(24, "F1 Help  F2 Wrap ON "));
    // The bar shows before the start-up's wait for the buttons' release, which
    // would take a click that came that early: let the viewer reach its loop.
    t.Pump(200);
    // Press and release on "F2 Wrap" (column 10 of the last row, 1-based 11;25).
    t.Send("\x1b[<0;11;25M\x1b[<0;11;25m");
    EXPECT_TRUE(t.WaitRow(24, "F1 Help  F2 Wrap OFF")) << t.Row(24);
    // A bar command ends with a short pause whose keys are discarded.
    t.Pump(300);
    // The wheel turned towards the user: three lines down.
    t.Send("\x1b[<65;40;10M");
    EXPECT_TRUE(t.WaitRow(1, "line 4")) << t.Row(1);
    t.Send("\x1b[<64;40;10M");
    EXPECT_TRUE(t.WaitRow(1, "line 1 ")) << t.Row(1);
    t.Pump(300);  // keys that come while a command runs are discarded
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(t.AltScreen());
}

TEST(ViewerE2E, TheBookmarkLinesFollowTheLeftAltAndTheLeftCtrl) {
    PtyOptions o;
    o.answerKittyQuery = true;
    ViewerRun run;
    ASSERT_TRUE(run.Start(NumberedLines(200), o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[>27u") != std::string::npos; }));
    t.Send("\x1b[57443u");  // left Alt pressed
    EXPECT_TRUE(t.WaitRow(0, " Toggle Bookmark ▌ [1] [2]")) << t.Row(0);
    t.Send("\x1b[51;3u\x1b[51;3:3u");  // Alt-3: bookmark at the top
    t.Send("\x1b[57443;3:3u");          // left Alt released
    EXPECT_TRUE(t.WaitRow(24, "F1 Help  F2 Wrap")) << t.Row(24);
    t.Send("\x1b[57442u");  // left Ctrl pressed
    EXPECT_TRUE(t.WaitRow(0, "  Go to Bookmark ▌ [1] [2]")) << t.Row(0);
    // The used slot is drawn in the numbers colour, unlike an empty one (the
    // colours may come a moment after the text).
    EXPECT_TRUE(t.WaitUntil([&] { return t.Fg(0, 19) != t.Fg(0, 27); })) << t.Row(0);
    t.Send("\x1b[57442;5:3u");  // released
    EXPECT_TRUE(t.WaitRow(0, "[01]")) << t.Row(0);
    t.Send("\x1b[27u");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_FALSE(t.AltScreen());
}

}  // namespace
}  // namespace morlanta::test
