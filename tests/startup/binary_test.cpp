// The real executable with its output going into a pipe: the help switch and
// a start-up failure need no terminal at all.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

struct Finished {
    // Stays -1 when popen fails or the command does not exit normally, so a test that expects 0, 1
    // or 4 fails then.
    int exitCode = -1;
    std::string output;  // standard output
    std::string error;   // standard error
};

// popen hands back one stream only, so standard output comes through the pipe and standard error
// through a file in dir, read afterwards. The shell parses args as they stand: a caller must quote
// special characters itself.
Finished RunBinary(const std::string& dir, const std::string& args) {
    // The redirections belong to the command after &&, so stderr.out is created in dir, once cd
    // has succeeded. Input from /dev/null ends at once instead of waiting on a terminal.
    std::string command = "cd '" + dir + "' && '" MORLANTA_BINARY "' " + args + " </dev/null 2>stderr.out";
    Finished f;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return f;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) f.output.append(buf, n);
    // pclose waits for the shell to end, so stderr.out is complete before it is read below.
    int status = pclose(pipe);
    if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    std::ifstream err(dir + "/stderr.out", std::ios::binary);
    f.error.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return f;
}

TEST(Binary, HelpGoesToAPipe) {
    TempDir dir;
    // Unquoted, /? is a shell pattern that would match any one-character name in the root
    // directory.
    Finished f = RunBinary(dir.path(), "'/?'");
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_NE(f.output.find("Usage:   Morlanta ShortFileName, Morlanta \"LongFileName\", Morlanta LongFileName\r\n"),
              std::string::npos)
        << f.output;
    EXPECT_NE(f.output.find("         /l  --  create ./scancode.lst        /r  --  start with Remote On\r\n"),
              std::string::npos);
    EXPECT_EQ(f.output.find("\x1b"), std::string::npos) << "no terminal control in redirected output";
}

TEST(Binary, MissingFileReportsAndEndsWithOne) {
    TempDir dir;
    // Nothing was written into dir, so the name cannot be found there.
    Finished f = RunBinary(dir.path(), "no-such-file.txt");
    EXPECT_EQ(f.exitCode, 1);
    // A failure goes to standard error, its lines ended by LF alone.
    EXPECT_EQ(f.output, "");
    EXPECT_EQ(f.error, "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> File not found\n") << f.error;
}

TEST(Binary, VersionAndHelpGoToAPipe) {
    TempDir dir;
    Finished version = RunBinary(dir.path(), "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "morlanta 1.2.62\r\n");
    Finished help = RunBinary(dir.path(), "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--version  the program's name and version"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("Morlanta.INI\r\n"), std::string::npos) << help.output;
}

TEST(Binary, BadSwitchEndsWithFour) {
    TempDir dir;
    Finished f = RunBinary(dir.path(), "/x");
    EXPECT_EQ(f.exitCode, 4);
    EXPECT_EQ(f.output, "");
    EXPECT_EQ(f.error, "\n\nBad switch\nUse /h or /? for help\n\n");
}

}  // namespace
}  // namespace morlanta::test
