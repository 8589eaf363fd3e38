// Live modifiers from an X display: the viewer in a pseudo-terminal under
// libvterm that tells it nothing of modifier keys (no keyboard protocol),
// with DISPLAY naming an Xvfb server on which xdotool holds and lets go of
// Shift. The display's key events bring the Shift bar and take it away;
// once the terminal lost the focus, keys held on the display are not the
// viewer's. Reports SKIPPED where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string FindProgram(const char* name) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        const std::string path = std::string(dir) + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

// An Xvfb server on a display number nobody uses, ended with the object.
class XServer {
public:
    bool Start() {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) return false;
        for (int number = 140; number < 180; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            struct stat st;
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            display_ = ":" + std::to_string(number);
            pid_ = fork();
            if (pid_ == 0) {
                execl(xvfb.c_str(), "Xvfb", display_.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (stat(socket.c_str(), &st) == 0) return true;
                usleep(50000);
            }
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        return false;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

    // xdotool keydown / keyup on this display.
    bool Key(const std::string& xdotool, const char* action, const char* key) const {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            execl(xdotool.c_str(), "xdotool", action, key, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(X11ModifiersE2E, ShiftHeldOnTheDisplayBringsItsBarWhileTheTerminalHasTheFocus) {
    const std::string xdotool = FindProgram("xdotool");
    XServer x;
    if (xdotool.empty() || !x.Start()) GTEST_SKIP() << "needs Xvfb and xdotool";
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    dir.Write("a.txt", text);
    PtyOptions o;
    o.cwd = dir.path();
    o.env = {"DISPLAY=" + x.Display()};
    PtyTerminal t;
    ASSERT_TRUE(t.Start({MORLANTA_BINARY, "/d", "a.txt"}, o));
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit")) << t.Row(24);
    t.Settle();

    ASSERT_TRUE(x.Key(xdotool, "keydown", "shift"));
    EXPECT_TRUE(t.WaitRow(24, "F1 Nmb", 3000)) << t.Row(24);
    ASSERT_TRUE(x.Key(xdotool, "keyup", "shift"));
    EXPECT_TRUE(t.WaitRow(24, "F1 Help", 3000)) << t.Row(24);
    // Held again: the bar comes again (the first time was no accident of a tick).
    ASSERT_TRUE(x.Key(xdotool, "keydown", "shift"));
    EXPECT_TRUE(t.WaitRow(24, "F1 Nmb", 3000)) << t.Row(24);
    ASSERT_TRUE(x.Key(xdotool, "keyup", "shift"));
    EXPECT_TRUE(t.WaitRow(24, "F1 Help", 3000)) << t.Row(24);

    // The terminal lost the focus: Shift held on the display is someone else's.
    t.Send("\x1b[O");
    t.Settle();
    ASSERT_TRUE(x.Key(xdotool, "keydown", "shift"));
    t.Settle();
    EXPECT_NE(t.Row(24).find("F1 Help"), std::string::npos) << t.Row(24);
    ASSERT_TRUE(x.Key(xdotool, "keyup", "shift"));

    t.Send("\x1b[I\x1b[21~");  // focus back, F10
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
}  // namespace morlanta::test
