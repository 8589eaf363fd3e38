// The real executable with its output going into a pipe: the help switch and
// a start-up failure need no terminal at all, and a file or a stream is
// copied to the pipe as cat would copy it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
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

// Runs a shell line in dir, standard input from /dev/null unless the line
// says otherwise; standard output is a pipe to the test.
Finished RunBinaryLine(const std::string& dir, const std::string& line) {
    std::string command = "cd '" + dir + "' && { " + line + "; } </dev/null 2>stderr.out";
    Finished f;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return f;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) f.output.append(buf, n);
    int status = pclose(pipe);
    if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    std::ifstream err(dir + "/stderr.out", std::ios::binary);
    f.error.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return f;
}

Finished RunBinary(const std::string& dir, const std::string& args) {
    return RunBinaryLine(dir, "'" MORLANTA_BINARY "' " + args);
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

// Every byte value, then enough to fill many of the viewer's blocks and of
// the copy's pieces, ending inside one.
std::string EveryByteAndMore(size_t size) {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    while (s.size() < size) s.push_back(static_cast<char>(s.size() * 31 % 256));
    return s;
}

// A run of the executable copied into dir/bin (where the stored files would
// go beside it), with HOME and the XDG folders inside dir too, started by a
// shell line in which "$V" stands for it.
struct CopyRun {
    TempDir dir;
    CopyRun() {
        std::filesystem::create_directories(dir.path() + "/bin");
        std::filesystem::create_directories(dir.path() + "/home");
        std::filesystem::copy_file(MORLANTA_BINARY, dir.path() + "/bin/morlanta");
        chmod((dir.path() + "/bin/morlanta").c_str(), 0755);
    }
    Finished Shell(const std::string& line) {
        const std::string& d = dir.path();
        return RunBinaryLine(d, "HOME='" + d + "/home' XDG_CONFIG_HOME='" + d + "/home/config' XDG_STATE_HOME='" + d +
                                    "/home/state' V='" + d + "/bin/morlanta'; " + line);
    }
    // Nothing but what the test made: no settings or history file anywhere.
    bool NoStoredFile() const {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name == "Morlanta.INI" || name == "Morlanta.HIS") return false;
        }
        return std::filesystem::is_empty(dir.path() + "/home");
    }
};

TEST(BinaryCopy, AFileToAPipeComesOutByteForByteAndNothingIsStored) {
    for (size_t size : {size_t{256}, size_t{1000 * 1000 + 17}}) {
        SCOPED_TRACE(size);
        CopyRun run;
        const std::string text = EveryByteAndMore(size);
        run.dir.Write("data.bin", text);
        Finished f = run.Shell("\"$V\" data.bin | cat");
        EXPECT_EQ(f.exitCode, 0);
        EXPECT_TRUE(f.output == text) << f.output.size() << " bytes of " << text.size();
        EXPECT_EQ(f.error, "");
        EXPECT_TRUE(run.NoStoredFile());
    }
}

TEST(BinaryCopy, TextPipedInWithASwitchAndNoNameComesOutWhole) {
    for (const char* args : {"/d", "", "-", "/m"}) {
        SCOPED_TRACE(args);
        CopyRun run;
        const std::string text = EveryByteAndMore(300 * 1000);
        run.dir.Write("data.bin", text);
        Finished f = run.Shell(std::string("cat data.bin | \"$V\" ") + args + " | cat");
        EXPECT_EQ(f.exitCode, 0);
        EXPECT_TRUE(f.output == text) << f.output.size() << " bytes of " << text.size();
        EXPECT_EQ(f.error, "");
        EXPECT_TRUE(run.NoStoredFile());
    }
}

// `morlanta big | head`: the reader has what it wanted; the copy ends at
// once, quietly, with code 0.
TEST(BinaryCopy, AReaderThatStopsEarlyEndsTheCopyQuietlyWithZero) {
    CopyRun run;
    run.dir.Write("big.bin", EveryByteAndMore(8 * 1000 * 1000));
    Finished f = run.Shell("( \"$V\" big.bin; echo $? > status ) | head -c 10 > /dev/null; cat status");
    EXPECT_EQ(f.output, "0\n");
    EXPECT_EQ(f.error, "");
}

// The viewer's own status is kept in a file: the pipeline's is the cat's.
TEST(BinaryCopy, FailuresKeepTheirMessagesAndAFailedWriteIsNamed) {
    const struct {
        const char* viewer;
        const char* after;
        int code;
        const char* error;
    } cases[] = {
        {"\"$V\" missing.txt", " | cat", 1,
         "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> File not found\n"},
        {"\"$V\" .", " | cat", 1, "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> Is a directory\n"},
        {"\"$V\" /dev/zero", " | cat", 1,
         "\n\nError in \"Open File\" proc\n\n>> ** DOS Error Info ** >> Not a regular file\n"},
        {"\"$V\" /x a.txt", " | cat", 4, "\n\nBad switch\nUse /h or /? for help\n\n"},
        {"\"$V\" a.txt > /dev/full", "", 1, "\n\nError writing standard output: No space left on device\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewer);
        CopyRun run;
        run.dir.Write("a.txt", "text\n");
        Finished f = run.Shell(std::string("( ") + c.viewer + "; echo $? > status )" + c.after);
        EXPECT_EQ(run.dir.Read("status"), std::to_string(c.code) + "\n");
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.output, "");
        EXPECT_TRUE(run.NoStoredFile());
    }
}

}  // namespace
}  // namespace morlanta::test
