// Follow mode and the watch on the viewed file with the real viewer in a
// pseudo-terminal under libvterm: a writer adds to the file while the test
// reads the emulator's screen; no key is sent except where one is meant.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_terminal.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

struct FollowRun {
    TempDir dir;
    PtyTerminal term;
    std::string path;

    FollowRun() {
        std::filesystem::create_directories(dir.path() + "/bin");
        std::filesystem::copy_file(MORLANTA_BINARY, Binary());
        chmod(Binary().c_str(), 0755);
    }
    std::string Binary() const { return dir.path() + "/bin/morlanta"; }
    bool StartOn(const std::string& name, const std::string& bytes) {
        path = dir.Write(name, bytes);
        PtyOptions o;
        o.cwd = dir.path();
        return term.Start({Binary(), name}, o) && term.WaitRow(24, "F10 Exit");
    }
    bool Follow() {
        term.Settle();
        term.Send("F");
        return term.WaitRow(0, "* Following *");
    }
    void Quit() {
        term.Send("\x1b");
        term.Settle();
        term.Send("\x1b");
        int status = 0;
        EXPECT_TRUE(term.WaitExit(status));
    }
};

// A writer that adds a line every 50 ms: each line stands on the last text
// row before the next is written.
TEST(FollowE2E, ASlowWriterIsFollowedLineByLine) {
    FollowRun run;
    ASSERT_TRUE(run.StartOn("a.log", NumberedLines(100)));
    ASSERT_TRUE(run.Follow()) << run.term.Row(0);
    EXPECT_TRUE(run.term.WaitRow(23, "line 100")) << run.term.Row(23);
    for (int i = 101; i <= 120; ++i) {
        AppendTo(run.path, "line " + std::to_string(i) + "\n");
        ASSERT_TRUE(run.term.WaitRow(23, "line " + std::to_string(i))) << "line " << i << ": " << run.term.Row(23);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(run.term.Row(22).find("line 119"), std::string::npos);
    run.Quit();
}

// A key stops following (F itself only stops it): what is written then no
// longer moves the view, while the top line still shows the new size
// without a key.
TEST(FollowE2E, AKeyStopsFollowingAndTheNewSizeStillShows) {
    FollowRun run;
    ASSERT_TRUE(run.StartOn("a.log", NumberedLines(100)));
    ASSERT_TRUE(run.Follow());
    run.term.Send("F");
    ASSERT_TRUE(run.term.WaitUntil([&] { return run.term.Row(0).find("Following") == std::string::npos; }))
        << run.term.Row(0);
    run.term.Settle();
    AppendTo(run.path, "line 101\n");  // 792 + 9 bytes
    EXPECT_TRUE(run.term.WaitRow(0, "801 bytes")) << run.term.Row(0);
    EXPECT_NE(run.term.Row(23).find("line 100"), std::string::npos) << run.term.Row(23);
    run.Quit();
}

TEST(FollowE2E, ATruncatedThenRotatedLogIsFollowedFromItsTopAndByItsName) {
    FollowRun run;
    ASSERT_TRUE(run.StartOn("a.log", NumberedLines(100)));
    ASSERT_TRUE(run.Follow());
    ASSERT_EQ(truncate(run.path.c_str(), 0), 0);
    AppendTo(run.path, "after the cut\n");
    EXPECT_TRUE(run.term.WaitRow(1, "after the cut")) << run.term.Row(1);
    EXPECT_TRUE(run.term.WaitRow(0, "14 bytes")) << run.term.Row(0);
    // Rotation: the log moved away, a new one under its name.
    ASSERT_EQ(std::rename(run.path.c_str(), (run.path + ".1").c_str()), 0);
    run.dir.Write("a.log", "the new log\n");
    EXPECT_TRUE(run.term.WaitRow(1, "the new log")) << run.term.Row(1);
    EXPECT_TRUE(run.term.WaitRow(0, "File replaced")) << run.term.Row(0);
    AppendTo(run.path, "more in the new log\n");
    EXPECT_TRUE(run.term.WaitRow(2, "more in the new log")) << run.term.Row(2);
    EXPECT_NE(run.term.Row(0).find("* Following *"), std::string::npos) << run.term.Row(0);
    run.Quit();
}

// A stream still arriving (a FIFO as standard input, its writer the test)
// is followed line by line in the same way.
TEST(FollowE2E, AStreamStillArrivingIsFollowedLineByLine) {
    FollowRun run;
    const std::string fifo = run.dir.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // never blocks, and keeps the stream open
    ASSERT_GE(writer, 0);
    const std::string first = NumberedLines(30);
    ASSERT_EQ(write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    PtyOptions o;
    o.cwd = run.dir.path();
    ASSERT_TRUE(run.term.Start({"/bin/sh", "-c", "exec \"$0\" - < fifo", run.Binary()}, o));
    ASSERT_TRUE(run.term.WaitRow(24, "F10 Exit"));
    ASSERT_TRUE(run.Follow()) << run.term.Row(0);
    EXPECT_TRUE(run.term.WaitRow(23, "line 30")) << run.term.Row(23);
    for (int i = 31; i <= 40; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        ASSERT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        ASSERT_TRUE(run.term.WaitRow(23, "line " + std::to_string(i))) << "line " << i << ": " << run.term.Row(23);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.Quit();
    close(writer);
}

// Not following: a file that grows shows its new size within a second, with
// no key; a truncation shows too, the page with it.
TEST(FollowE2E, AFileChangedWhileNotFollowedIsShownWithoutAKey) {
    FollowRun run;
    ASSERT_TRUE(run.StartOn("a.txt", "first\n"));
    run.term.Settle();
    AppendTo(run.path, "second\n");
    EXPECT_TRUE(run.term.WaitRow(0, "13 bytes", 1500)) << run.term.Row(0);
    EXPECT_TRUE(run.term.WaitRow(2, "second")) << run.term.Row(2);
    ASSERT_EQ(truncate(run.path.c_str(), 6), 0);
    EXPECT_TRUE(run.term.WaitRow(0, "6 bytes", 2500)) << run.term.Row(0);
    EXPECT_TRUE(run.term.WaitUntil([&] { return run.term.Row(2).find("second") == std::string::npos; }))
        << run.term.Row(2);
    run.Quit();
}

}  // namespace
}  // namespace morlanta::test
