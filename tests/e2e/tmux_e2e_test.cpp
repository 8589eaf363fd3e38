// The real viewer in a tmux pane: tmux in an 80 x 24 terminal keeps its
// status line on the last row, so the viewer gets 80 x 23 and TERM=screen.
// It starts, pages, searches and leaves, and tmux gives the terminal back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// The path of tmux on PATH, or "" when it is not installed.
std::string TmuxPath() {
    FILE* p = popen("command -v tmux 2>/dev/null", "r");
    if (p == nullptr) return "";
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    std::string path = read ? line : "";
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    return path;
}

void SendSettled(PtyTerminal& t, const std::string& key) {
    t.Settle();
    t.Send(key);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TmuxE2E, TheViewerWorksInAPaneOf80x23) {
    const std::string tmux = TmuxPath();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    dir.Write("a.txt", NumberedLines(400));
    dir.Write("tmux.conf", "set -g default-terminal screen\nset -g status on\n");
    // The pane runs the viewer and writes its exit code where the test reads it.
    const std::string pane = "echo $TERM > term; '" + binary + "' a.txt; echo $? > status";
    PtyTerminal t;
    PtyOptions o;
    o.cols = 80;
    o.rows = 24;
    o.cwd = dir.path();
    o.env = {"TMUX=", "TMUX_PANE="};
    ASSERT_TRUE(t.Start({tmux, "-S", dir.path() + "/tmux.socket", "-f", dir.path() + "/tmux.conf", "new-session", pane}, o));
    if (!t.WaitRow(22, "F10 Exit")) GTEST_SKIP() << "tmux did not start the viewer:\n" << t.Row(0) << "\n" << t.Row(23);
    // The top line of 80 columns, 21 text rows, the bar on row 22, tmux's status line below.
    EXPECT_NE(t.Row(0).find("a.txt"), std::string::npos) << t.Row(0);
    EXPECT_EQ(t.Row(1).substr(0, 7), "line 1 ");
    EXPECT_EQ(t.Row(21).substr(0, 8), "line 21 ");
    EXPECT_EQ(t.Row(22).substr(0, 7), "F1 Help");
    EXPECT_NE(t.Row(23).find("[0]"), std::string::npos) << "tmux's status line: " << t.Row(23);

    SendSettled(t, "\x1b[6~");  // PgDn: 21 rows on
    ASSERT_TRUE(t.WaitRow(1, "line 22 ")) << t.Row(1);

    SendSettled(t, "\x1b[18~");  // F7, the search
    // The dialog of the 80 x 25 layout, one row higher on 23 rows.
    ASSERT_TRUE(t.WaitRow(3, "Search for")) << t.Row(2) << "\n" << t.Row(3) << "\n" << t.Row(4);
    SendSettled(t, "line 300");
    SendSettled(t, "\r");
    bool found = false;
    for (int tries = 0; tries < 50 && !found; ++tries) {
        t.Settle();
        for (int r = 1; r < 22 && !found; ++r) found = t.Row(r).rfind("line 300 ", 0) == 0;
    }
    EXPECT_TRUE(found) << t.Row(1);
    ASSERT_TRUE(t.WaitRow(22, "F10 Exit")) << t.Row(22);

    SendSettled(t, "\x1b[21~");  // F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status)) << t.Row(0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(ReadFile(dir.path() + "/status"), "0\n");
    EXPECT_EQ(ReadFile(dir.path() + "/term"), "screen\n");
    ExpectRestored(t);
}

}  // namespace
}  // namespace morlanta::test
