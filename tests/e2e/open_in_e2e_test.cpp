// F6 in the real viewer under a pseudo-terminal: the external program gets
// the terminal as the user had it (main screen, cooked input), its argument
// vector is [program, full path], and when it returns the viewer has ended.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// Records its arguments beside itself, says so on the terminal, and waits
// for a line typed by the user.
constexpr const char* kProgram =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "printf '%s' \"$#\" > \"$d/count\"\n"
    "printf '%s' \"$0\" > \"$d/arg0\"\n"
    "printf '%s' \"$1\" > \"$d/arg1\"\n"
    "printf 'PROGRAM RAN\\n'\n"
    "read line\n"
    "printf '%s' \"$line\" > \"$d/got\"\n"
    "exit 3\n";

bool SameTermios(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string RealDir(const std::string& path) {
    char buf[PATH_MAX + 1];
    if (realpath(path.c_str(), buf) == nullptr) std::abort();
    return buf;
}

TEST(OpenInE2E, F6HandsTheTerminalToTheProgramAndTheViewerEndsWhenItReturns) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    const std::string program = dir.Write("tools/my editor", kProgram);
    chmod(program.c_str(), 0755);

    // The settings file beside the copy names the program as item 0: a run
    // through the virtual console writes it.
    {
        Session s({"a.txt"});
        s.dir().Write("a.txt", "x\n");
        s.system().exePath = binary;
        s.Check([&s, &program](VirtualConsole&) {
            std::memset(s.viewer().settings.openInPath[0], 0, kOpenInPathSize);
            std::memcpy(s.viewer().settings.openInPath[0], program.data(), program.size());
        });
        s.Keys({0x4400});
        ASSERT_EQ(s.Run().exitCode, 0);
        ASSERT_TRUE(dir.Exists("bin/Morlanta.INI"));
    }

    const std::string name = "my notes.txt";
    dir.Write(name, "some notes\r\n");
    PtyTerminal t;
    PtyOptions o;
    o.cwd = dir.path();
    ASSERT_TRUE(t.Start({binary, name}, o));
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit"));
    ASSERT_TRUE(t.WaitRow(1, "some notes"));
    EXPECT_TRUE(t.AltScreen());
    t.Settle();
    t.Send("\x1b[17~");  // F6
    ASSERT_TRUE(t.WaitUntil([&] { return !t.AltScreen() && t.Output().find("PROGRAM RAN") != std::string::npos; }))
        << t.AltScreen() << "\n" << t.Row(0) << "\n" << t.Row(1) << "\n" << t.Row(10) << "\n" << t.Row(11) << "\n" << t.Row(12);
    // While the program runs the terminal is the user's: canonical input, echo.
    EXPECT_TRUE(SameTermios(t.CurrentTermios(), t.InitialTermios()));
    EXPECT_TRUE(t.CursorVisible());
    EXPECT_EQ(t.MouseMode(), 0);
    t.Send("typed line\r");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("tools/count"), "1");
    EXPECT_EQ(dir.Read("tools/arg0"), program);
    EXPECT_EQ(dir.Read("tools/arg1"), RealDir(dir.path()) + "/" + name);
    EXPECT_EQ(dir.Read("tools/got"), "typed line");
    EXPECT_FALSE(t.AltScreen());
    EXPECT_TRUE(SameTermios(t.CurrentTermios(), t.InitialTermios()));
}

}  // namespace
}  // namespace morlanta::test
