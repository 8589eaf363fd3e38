// The on-screen keyboard in a pseudo-terminal under libvterm: the label
// click and the key clicks come as SGR mouse reports, and the Russian
// letters typed reach the terminal's screen as the letters themselves.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// A left click at a cell (0-based), as a press and a release.
std::string LeftClick(int col, int row) {
    std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(KeyboardE2E, RussianLettersClickedIntoTheOpenFileDialog) {
    TempDir dir;
    dir.Write("a.txt", NumberedLines(100));
    PtyOptions o;
    o.cwd = dir.path();
    PtyTerminal t;
    ASSERT_TRUE(t.Start({MORLANTA_BINARY, "/d", "a.txt"}, o));
    ASSERT_TRUE(t.WaitRow(1, "line 1"));
    ASSERT_TRUE(t.WaitRow(24, "F1 Help"));
    t.Pump(300);  // keys that come while the first page is drawn are discarded
    t.Send("\x0e");  // Ctrl-N
    ASSERT_TRUE(t.WaitRow(3, " Open File ")) << t.Row(3);
    t.Send(LeftClick(40, 8));  // the label
    ASSERT_TRUE(t.WaitRow(14, "║ Tab │ й │ ц │ у │ к")) << t.Row(14);
    EXPECT_TRUE(t.WaitRow(8, "[ Hide Keyboard ]")) << t.Row(8);
    t.Send(LeftClick(18, 14));  // й
    t.Send(LeftClick(23, 16));  // ы, two rows down and one key on
    EXPECT_TRUE(t.WaitRow(5, "йы")) << t.Row(5);
    t.Send("\x1b");
    t.Pump(300);  // a lone Esc waits for its timeout
    EXPECT_TRUE(t.WaitRow(14, "line ")) << t.Row(14);
    t.Send("\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace morlanta::test
