// F6 in the real viewer under a pseudo-terminal: the external program gets
// the terminal as the user had it (main screen, cooked input), its argument
// vector is [program, full path], and when it returns the viewer has ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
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

// Writes `script` at dir/name, executable; its full path.
std::string ScriptIn(const TempDir& dir, const std::string& name, const std::string& script) {
    const std::string path = dir.Write(name, script);
    chmod(path.c_str(), 0755);
    return path;
}

// A directory dir/tmp for the run's TMPDIR, by its real path.
std::string TmpIn(const TempDir& dir) {
    std::filesystem::create_directories(dir.path() + "/tmp");
    return RealDir(dir.path() + "/tmp");
}

// Starts the viewer `binary` in dir under a shell, with what the shell
// command `feed` writes piped in as its standard input and TMPDIR set to tmp.
bool StartPipedFrom(PtyTerminal& t, const TempDir& dir, const std::string& tmp, const std::string& feed,
                    const std::string& binary) {
    PtyOptions o;
    o.cwd = dir.path();
    o.env.push_back("TMPDIR=" + tmp);
    return t.Start({"/bin/sh", "-c", feed + " | exec '" + binary + "'"}, o);
}

// A copy of the viewer in dir/bin with a settings file beside it that names
// program as item 0 (a run through the virtual console writes it).
std::string ViewerWithProgram(TempDir& dir, const std::string& program) {
    std::filesystem::create_directories(dir.path() + "/bin");
    const std::string binary = dir.path() + "/bin/morlanta";
    std::filesystem::copy_file(MORLANTA_BINARY, binary);
    chmod(binary.c_str(), 0755);
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.system().exePath = binary;
    s.Check([&s, &program](VirtualConsole&) {
        std::memset(s.viewer().settings.openInPath[0], 0, kOpenInPathSize);
        std::memcpy(s.viewer().settings.openInPath[0], program.data(), program.size());
    });
    s.Keys({0x4400});
    EXPECT_EQ(s.Run().exitCode, 0);
    EXPECT_TRUE(dir.Exists("bin/Morlanta.INI"));
    return binary;
}

TEST(OpenInE2E, F6HandsTheTerminalToTheProgramAndTheViewerEndsWhenItReturns) {
    TempDir dir;
    const std::string program = ScriptIn(dir, "tools/my editor", kProgram);
    const std::string binary = ViewerWithProgram(dir, program);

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

// Records what it was given: its argument, the bytes and the mode of the
// file it names, and whether that file is in the temporary directory.
constexpr const char* kCopyReader =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "printf '%s' \"$1\" > \"$d/arg1\"\n"
    "cat \"$1\" > \"$d/bytes\"\n"
    "stat -c %a \"$1\" > \"$d/mode\"\n"
    "stat -c %a \"$(dirname \"$1\")\" > \"$d/dirmode\"\n";

// Text piped in has no path: the program is given a named private copy of
// it, made for this run in $TMPDIR and gone when the program returns.
TEST(OpenInE2E, APipedTextIsHandedOverAsANamedPrivateCopy) {
    TempDir dir;
    const std::string program = ScriptIn(dir, "tools/reader", kCopyReader);
    const std::string binary = ViewerWithProgram(dir, program);
    const std::string tmp = TmpIn(dir);
    // Bytes a shell would mangle if the name or the text went through one.
    const std::string text = "piped $(touch pwned) text\n\x01\xFF\n";
    dir.Write("input", text);
    PtyTerminal t;
    ASSERT_TRUE(StartPipedFrom(t, dir, tmp, "cat input", binary));
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit"));
    ASSERT_TRUE(t.WaitRow(1, "piped $(touch pwned) text"));
    t.Settle();
    t.Send("\x1b[17~");  // F6
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string given = dir.Read("tools/arg1");
    EXPECT_NE(given, "-");
    EXPECT_EQ(given.rfind(tmp + "/", 0), 0u) << given;
    EXPECT_EQ(given.substr(given.rfind('/') + 1), "stdin");
    EXPECT_EQ(dir.Read("tools/bytes"), text);
    EXPECT_EQ(dir.Read("tools/mode"), "600\n");
    EXPECT_EQ(dir.Read("tools/dirmode"), "700\n");
    EXPECT_FALSE(dir.Exists("pwned"));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    EXPECT_FALSE(t.AltScreen());
}

// A folder of the user's that only bears a name like a copy's directory
// keeps everything in it through F6; a leftover of a run that is over (its
// name holds a process that is alive, but no run holds its lock) goes.
TEST(OpenInE2E, AFolderNamedLikeACopysDirectoryStaysWhole) {
    TempDir dir;
    const std::string program = ScriptIn(dir, "tools/reader", kCopyReader);
    const std::string binary = ViewerWithProgram(dir, program);
    const std::string tmp = TmpIn(dir);
    dir.Write("tmp/morlanta-2024-notes/a", "x\n");
    dir.Write("tmp/morlanta-2024-notes/thesis/thesis.tex", "\\chapter{One}\n");
    chmod((tmp + "/morlanta-2024-notes").c_str(), 0755);
    dir.Write("tmp/morlanta-1-Ab12Cd/stdin", "left by a killed run");
    chmod((tmp + "/morlanta-1-Ab12Cd").c_str(), 0700);
    PtyTerminal t;
    ASSERT_TRUE(StartPipedFrom(t, dir, tmp, "echo hi", binary));
    ASSERT_TRUE(t.WaitRow(1, "hi"));
    t.Settle();
    t.Send("\x1b[17~");  // F6
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_EQ(dir.Read("tools/bytes"), "hi\n");
    EXPECT_EQ(dir.Read("tmp/morlanta-2024-notes/a"), "x\n");
    EXPECT_EQ(dir.Read("tmp/morlanta-2024-notes/thesis/thesis.tex"), "\\chapter{One}\n");
    EXPECT_FALSE(dir.Exists("tmp/morlanta-1-Ab12Cd"));
    size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
        EXPECT_EQ(entry.path().filename(), "morlanta-2024-notes");
        ++left;
    }
    EXPECT_EQ(left, 1u);
}

// A signal that ends the viewer while the program reads the copy takes the
// copy away too.
TEST(OpenInE2E, SigtermWhileTheProgramRunsLeavesNoCopyBehind) {
    TempDir dir;
    const std::string program = ScriptIn(dir, "tools/waiter", "#!/bin/sh\nprintf 'PROGRAM RAN\\n'\nread line\n");
    const std::string binary = ViewerWithProgram(dir, program);
    const std::string tmp = TmpIn(dir);
    PtyTerminal t;
    ASSERT_TRUE(StartPipedFrom(t, dir, tmp, "printf 'piped\\n'", binary));
    ASSERT_TRUE(t.WaitRow(1, "piped"));
    t.Settle();
    t.Send("\x1b[17~");  // F6
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("PROGRAM RAN") != std::string::npos; }));
    EXPECT_FALSE(std::filesystem::is_empty(tmp));  // the copy is out
    kill(t.Pid(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    t.Send("\r");  // the program ends too
}

}  // namespace
}  // namespace morlanta::test
