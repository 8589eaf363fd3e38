// The copy to an output that is not a terminal, on real descriptors: files of
// every byte and of many pieces, pipes fed in pieces, a FIFO whose writer
// comes late, an output that takes its bytes slowly, a reader that goes away,
// calls cut short by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/copy_out.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace std::chrono_literals;

// Every byte value, then enough text to fill several of the copy's pieces
// and end inside one.
std::string EveryByteAndMore(size_t size) {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    while (s.size() < size) s.push_back(static_cast<char>('a' + s.size() * 7 % 26));
    return s;
}

// The output: a regular file in the test's directory, read back afterwards.
struct OutputFile {
    TempDir dir;
    std::string path = dir.path() + "/out";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ~OutputFile() {
        if (fd >= 0) close(fd);
    }
    std::string Text() const { return dir.Read("out"); }
};

void WriteAllTo(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t w = write(fd, s.data() + done, s.size() - done);
        if (w > 0) done += static_cast<size_t>(w);
    }
}

void NonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A closed pipe is an error to write to, not the end of the process (as
// the program itself has it).
struct SigpipeIgnored {
    struct sigaction old {};
    SigpipeIgnored() {
        struct sigaction sa {};
        sa.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &sa, &old);
    }
    ~SigpipeIgnored() { sigaction(SIGPIPE, &old, nullptr); }
};

TEST(CopyOut, AFileOfEveryByteAndManyPiecesComesOutWhole) {
    for (size_t size : {size_t{256}, size_t{3 * 128 * 1024 + 777}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string text = EveryByteAndMore(size);
        dir.Write("in", text);
        int in = open((dir.path() + "/in").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(in, 0);
        OutputFile out;
        CopyOutcome r = CopyToEnd(in, CopySource::File, out.fd);
        close(in);
        EXPECT_EQ(r.end, CopyEnd::Copied);
        EXPECT_TRUE(out.Text() == text) << out.Text().size() << " bytes of " << text.size();
    }
}

TEST(CopyOut, APipeFedInPiecesWithPausesComesOutWhole) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    NonBlocking(p[0]);
    const std::string text = EveryByteAndMore(200 * 1024);
    std::thread writer([&] {
        for (size_t at = 0; at < text.size(); at += 50 * 1024) {
            WriteAllTo(p[1], text.substr(at, 50 * 1024));
            std::this_thread::sleep_for(20ms);
        }
        close(p[1]);
    });
    OutputFile out;
    CopyOutcome r = CopyToEnd(p[0], CopySource::Pipe, out.fd);
    writer.join();
    close(p[0]);
    EXPECT_EQ(r.end, CopyEnd::Copied);
    EXPECT_TRUE(out.Text() == text) << out.Text().size() << " bytes of " << text.size();
}

// Opened without waiting, a FIFO reads as ended until a writer comes.
TEST(CopyOut, AFifoWaitsForAWriterThatComesLate) {
    TempDir dir;
    const std::string fifo = dir.path() + "/f.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int in = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(in, 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        int w = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        WriteAllTo(w, "came late\n");
        close(w);
    });
    OutputFile out;
    CopyOutcome r = CopyToEnd(in, CopySource::Fifo, out.fd);
    writer.join();
    close(in);
    EXPECT_EQ(r.end, CopyEnd::Copied);
    EXPECT_EQ(out.Text(), "came late\n");
}

// A non-blocking output that a slow reader empties: writes come back short
// or refused for now, and every byte still arrives in order.
TEST(CopyOut, AnOutputThatTakesItsBytesSlowlyGetsThemAll) {
    TempDir dir;
    const std::string text = EveryByteAndMore(1024 * 1024);
    dir.Write("in", text);
    int in = open((dir.path() + "/in").c_str(), O_RDONLY | O_CLOEXEC);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    NonBlocking(p[1]);
    std::string got;
    std::thread reader([&] {
        char buf[3000];
        ssize_t n;
        while ((n = read(p[0], buf, sizeof buf)) > 0) {
            got.append(buf, static_cast<size_t>(n));
            if (got.size() % 7 == 0) std::this_thread::sleep_for(1ms);
        }
    });
    CopyOutcome r = CopyToEnd(in, CopySource::File, p[1]);
    close(p[1]);
    reader.join();
    close(p[0]);
    close(in);
    EXPECT_EQ(r.end, CopyEnd::Copied);
    EXPECT_TRUE(got == text) << got.size() << " bytes of " << text.size();
}

TEST(CopyOut, AReaderThatWentAwayEndsTheCopyAsSuch) {
    SigpipeIgnored quiet;
    TempDir dir;
    dir.Write("in", EveryByteAndMore(300 * 1024));
    int in = open((dir.path() + "/in").c_str(), O_RDONLY | O_CLOEXEC);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    CopyOutcome r = CopyToEnd(in, CopySource::File, p[1]);
    close(p[1]);
    close(in);
    EXPECT_EQ(r.end, CopyEnd::ReaderGone);
}

// `slow | morlanta | head -1`: once head has gone, the copy ends without
// waiting for the producer to say more.
TEST(CopyOut, AReaderThatLeavesWhileTheSourceIsSilentEndsTheCopyThen) {
    SigpipeIgnored quiet;
    int source[2], out[2];
    ASSERT_EQ(pipe(source), 0);
    ASSERT_EQ(pipe(out), 0);
    NonBlocking(source[0]);
    std::atomic<bool> copyEnded{false}, writerClosed{false};
    std::thread producer([&] {
        // Silent: it closes only when the copy has ended, or after a long
        // while if the copy never notices the reader left.
        for (int i = 0; i < 500 && !copyEnded; ++i) std::this_thread::sleep_for(10ms);
        writerClosed = true;
        close(source[1]);
    });
    std::thread consumer([&] {
        std::this_thread::sleep_for(50ms);
        close(out[0]);
    });
    CopyOutcome r = CopyToEnd(source[0], CopySource::Pipe, out[1]);
    const bool endedBeforeTheProducer = !writerClosed;
    copyEnded = true;
    consumer.join();
    producer.join();
    close(source[0]);
    close(out[1]);
    EXPECT_EQ(r.end, CopyEnd::ReaderGone);
    EXPECT_TRUE(endedBeforeTheProducer);
}

TEST(CopyOut, AClosedOutputIsAWriteFailure) {
    TempDir dir;
    dir.Write("in", "text\n");
    int in = open((dir.path() + "/in").c_str(), O_RDONLY | O_CLOEXEC);
    int closed = open("/dev/null", O_WRONLY | O_CLOEXEC);
    close(closed);
    CopyOutcome r = CopyToEnd(in, CopySource::File, closed);
    close(in);
    EXPECT_EQ(r.end, CopyEnd::WriteFailed);
    EXPECT_EQ(r.error, EBADF);
}

TEST(CopyOut, AFullDiskIsAWriteFailureWithItsReason) {
    int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    TempDir dir;
    dir.Write("in", "text\n");
    int in = open((dir.path() + "/in").c_str(), O_RDONLY | O_CLOEXEC);
    CopyOutcome r = CopyToEnd(in, CopySource::File, full);
    close(in);
    close(full);
    EXPECT_EQ(r.end, CopyEnd::WriteFailed);
    EXPECT_EQ(r.error, ENOSPC);
}

volatile sig_atomic_t alarms = 0;
void CountAlarm(int) { alarms = alarms + 1; }

// A signal with a handler that does not restart calls (SIGALRM every
// millisecond here) cuts waits and reads short: the copy goes on.
TEST(CopyOut, CallsCutShortBySignalsAreMadeAgain) {
    struct sigaction sa {}, old {};
    sa.sa_handler = CountAlarm;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, &old);
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    NonBlocking(p[0]);
    const std::string text = EveryByteAndMore(64 * 1024);
    std::thread writer([&] {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &block, nullptr);
        for (size_t at = 0; at < text.size(); at += 4096) {
            std::this_thread::sleep_for(5ms);
            WriteAllTo(p[1], text.substr(at, 4096));
        }
        close(p[1]);
    });
    alarms = 0;
    itimerval every{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every, nullptr);
    OutputFile out;
    CopyOutcome r = CopyToEnd(p[0], CopySource::Pipe, out.fd);
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    writer.join();
    sigaction(SIGALRM, &old, nullptr);
    close(p[0]);
    EXPECT_GT(alarms, 0);
    EXPECT_EQ(r.end, CopyEnd::Copied);
    EXPECT_TRUE(out.Text() == text) << out.Text().size() << " bytes of " << text.size();
}

}  // namespace
}  // namespace morlanta::test
