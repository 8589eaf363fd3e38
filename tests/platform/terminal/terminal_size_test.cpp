// The terminal console's sizes: the screen drawn, the window's real size, and
// the changes of the window told once to the viewer and once to the idle wait.
#include "platform/terminal/terminal_size.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace morlanta {
namespace {

TEST(TerminalSize, TheScreenStartsAsTheWindowUpToTheLargest) {
    struct Case {
        int windowCols, windowRows, cols, rows;
    };
    const Case cases[] = {{80, 24, 80, 24}, {132, 43, 132, 43}, {400, 120, 300, 100}, {300, 100, 300, 100}};
    for (const Case& c : cases) {
        TerminalSize s;
        s.Start(c.windowCols, c.windowRows);
        EXPECT_EQ(s.Cols(), c.cols) << c.windowCols;
        EXPECT_EQ(s.Rows(), c.rows) << c.windowRows;
        EXPECT_EQ(s.WindowCols(), c.windowCols);
        EXPECT_TRUE(s.ScreenFits());
        EXPECT_FALSE(s.TakeResize());  // the start is no change
        EXPECT_FALSE(s.ChangedSinceLastWait());
    }
}

TEST(TerminalSize, AChangeIsToldOnceToTheViewerAndOnceToTheWait) {
    TerminalSize s;
    s.Start(100, 40);
    s.TakeWindow(100, 40);  // read again, the same
    EXPECT_FALSE(s.TakeResize());
    EXPECT_FALSE(s.ChangedSinceLastWait());
    s.TakeWindow(90, 30);
    s.TakeWindow(120, 50);  // two changes before anyone asked
    EXPECT_TRUE(s.ChangedSinceLastWait());
    EXPECT_FALSE(s.ChangedSinceLastWait());
    EXPECT_TRUE(s.TakeResize());  // the wait's asking leaves the viewer's
    EXPECT_FALSE(s.TakeResize());
    EXPECT_EQ(s.Cols(), 100);  // the screen follows only when the viewer sets it
    EXPECT_EQ(s.WindowCols(), 120);
    s.TakeWindow(90, 30);
    EXPECT_FALSE(s.ScreenFits());  // smaller than the screen still drawn
    s.SetScreen(90, 30);
    EXPECT_TRUE(s.ScreenFits());
    s.SetScreen(0, 500);
    EXPECT_EQ(s.Cols(), 1);
    EXPECT_EQ(s.Rows(), 100);
}

TEST(TerminalSize, TheWindowIsReadFromATerminalAndNotFromAPipe) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    int cols = -1, rows = -1;
    EXPECT_FALSE(ReadWindowSize(pipeFds[0], cols, rows));
    EXPECT_EQ(cols, -1);  // left as it was
    close(pipeFds[0]);
    close(pipeFds[1]);

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    winsize ws{};
    EXPECT_FALSE(ReadWindowSize(slave, cols, rows));  // a size of zero tells nothing
    ws.ws_col = 132;
    ws.ws_row = 43;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
    EXPECT_TRUE(ReadWindowSize(slave, cols, rows));
    EXPECT_EQ(cols, 132);
    EXPECT_EQ(rows, 43);
    close(slave);
    close(master);
}

}  // namespace
}  // namespace morlanta
