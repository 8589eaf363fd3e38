// The copy of a stream taken as it comes, on real pipes: the first page and
// no more before the viewer starts, bounded pieces that never wait, the end,
// the size limit and the margin of free space, a write that finds no room,
// the read position left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/stream_spool.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(StreamSpool, TheMarginIsATwentiethOfTheFileSystemAndAtMostAGibibyte) {
    const struct {
        uint64_t size, margin;
    } cases[] = {
        {0, 0}, {19, 0}, {2 << 20, (2 << 20) / 20}, {20 * kGiB, kGiB}, {500 * kGiB, kGiB}, {20 * kGiB - 20, kGiB - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeMargin(c.size), c.margin) << c.size;
}

TEST(StreamSpool, TheRoomLeftIsTheLesserOfTheLimitAndTheFreeSpaceAboveTheMargin) {
    const uint64_t fs = 100 * kGiB;  // margin 1 GiB
    const struct {
        uint64_t copied, limit, freeBytes;
        uint64_t room;
        SpoolStop stop;
    } cases[] = {
        {0, kMaxSpoolBytes, 50 * kGiB, 49 * kGiB, SpoolStop::None},
        {10, 100, 50 * kGiB, 90, SpoolStop::None},
        {100, 100, 50 * kGiB, 0, SpoolStop::Limit},
        {150, 100, 50 * kGiB, 0, SpoolStop::Limit},
        {0, kMaxSpoolBytes, kGiB + 5, 5, SpoolStop::None},
        {0, kMaxSpoolBytes, kGiB, 0, SpoolStop::LowSpace},
        {0, kMaxSpoolBytes, 3, 0, SpoolStop::LowSpace},
        // Both reached: the limit is named, the one the user set.
        {100, 100, 0, 0, SpoolStop::Limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copied << " " << c.limit << " " << c.freeBytes);
        const SpoolRoom r = RoomForMore(c.copied, c.limit, c.freeBytes, fs);
        EXPECT_EQ(r.bytes, c.room);
        EXPECT_EQ(r.stopAtNone, c.stop);
    }
}

TEST(StreamSpool, TheLimitIsAWholeNumberOfBytesOrOfAUnit) {
    const struct {
        const char* text;
        bool ok;
        uint64_t limit;
    } cases[] = {
        {"1", true, 1},         {"65536", true, 65536},   {"64K", true, 65536}, {"64k", true, 65536},
        {"3M", true, 3 << 20},  {"2G", true, 2 * kGiB},   {"1T", true, kGiB << 10},
        {"", false, 0},         {"0", false, 0},          {"0K", false, 0},     {"-5", false, 0},
        {"+5", false, 0},       {"1.5G", false, 0},       {" 5", false, 0},     {"5 ", false, 0},
        {"5KB", false, 0},      {"5X", false, 0},         {"K", false, 0},      {"99999999999999999999", false, 0},
        {"99999999T", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint64_t limit = 7;
        EXPECT_EQ(ParseStreamLimit(c.text, limit), c.ok);
        EXPECT_EQ(limit, c.ok ? c.limit : 7);
    }
}

std::string Pattern(size_t from, size_t count) {
    std::string s;
    for (size_t i = from; i < from + count; ++i) s.push_back(static_cast<char>('a' + (i * 7 + i / 26) % 26));
    return s;
}

void WriteAllTo(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t w = write(fd, s.data() + done, s.size() - done);
        ASSERT_GT(w, 0);
        done += static_cast<size_t>(w);
    }
}

std::string CopyText(int copy) {
    std::string s;
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(copy, buf, sizeof buf, at);
        if (n <= 0) return s;
        s.append(buf, static_cast<size_t>(n));
        at += n;
    }
}

// A pipe whose read end is non-blocking, as the viewer opens a stream.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        EXPECT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    }
    ~Pipe() { CloseWriter(); }
    void CloseWriter() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
};

// The spool's copy and stream, closed at the end of a test.
struct Spooled {
    SpoolResult r;
    ~Spooled() {
        EndStream(r.spool);
        if (r.spool.copy >= 0) close(r.spool.copy);
    }
};

TEST(StreamSpool, AStreamUnderWayIsHandedOverAtItsFirstPageAndTheRestTakenInPieces) {
    TempDir dir;
    const TmpdirAs tmpdir(dir.path());
    Pipe p;
    const std::string first = Pattern(0, 60000);
    WriteAllTo(p.fds[1], first);
    Spooled s;
    s.r = SpoolStream(p.fds[0], SpoolSource::Pipe, "stdin", kMaxSpoolBytes);
    StreamSpool& spool = s.r.spool;
    ASSERT_GE(spool.copy, 0);
    // The first page, not the whole of what the pipe held.
    ASSERT_TRUE(Arriving(spool));
    EXPECT_GE(spool.bytes, kFirstPageBytes);
    EXPECT_LT(spool.bytes, first.size());
    EXPECT_EQ(CopyText(spool.copy), first.substr(0, spool.bytes));
    // The viewer reads the copy from its start; taking more leaves that alone.
    char head[10];
    ASSERT_EQ(read(spool.copy, head, sizeof head), 10);
    // Nothing waits: a piece takes what the pipe has and comes back.
    while (SpoolMore(spool, kSpoolPieceBytes) == SpoolStep::Grew) {
    }
    EXPECT_EQ(spool.bytes, first.size());
    EXPECT_EQ(SpoolMore(spool, kSpoolPieceBytes), SpoolStep::Nothing);
    EXPECT_TRUE(Arriving(spool));
    const std::string second = Pattern(first.size(), 30000);
    WriteAllTo(p.fds[1], second);
    // A piece is bounded: 4096 bytes at most, then the rest.
    EXPECT_EQ(SpoolMore(spool, 4096), SpoolStep::Grew);
    EXPECT_EQ(spool.bytes, first.size() + 4096);
    EXPECT_EQ(SpoolMore(spool, kSpoolPieceBytes), SpoolStep::Grew);
    p.CloseWriter();
    EXPECT_EQ(SpoolMore(spool, kSpoolPieceBytes), SpoolStep::Ended);
    EXPECT_FALSE(Arriving(spool));
    EXPECT_EQ(spool.stop, SpoolStop::None);
    EXPECT_EQ(CopyText(spool.copy), first + second);
    EXPECT_EQ(lseek(spool.copy, 0, SEEK_CUR), 10);
    EXPECT_EQ(SpoolMore(spool, kSpoolPieceBytes), SpoolStep::Ended);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(StreamSpool, AProducerThatWritesLittleIsShownAfterAMomentWithWhatCame) {
    TempDir dir;
    const TmpdirAs tmpdir(dir.path());
    Pipe p;
    WriteAllTo(p.fds[1], "one line\n");
    const auto start = std::chrono::steady_clock::now();
    Spooled s;
    s.r = SpoolStream(p.fds[0], SpoolSource::Pipe, "stdin", kMaxSpoolBytes);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_GE(s.r.spool.copy, 0);
    EXPECT_TRUE(Arriving(s.r.spool));
    EXPECT_EQ(CopyText(s.r.spool.copy), "one line\n");
    // Not waited for until the writer ends (it never does here).
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(StreamSpool, AStreamThatEndsBeforeItsFirstPageIsCopiedWhole) {
    TempDir dir;
    const TmpdirAs tmpdir(dir.path());
    Pipe p;
    WriteAllTo(p.fds[1], "all of it\n");
    p.CloseWriter();
    Spooled s;
    s.r = SpoolStream(p.fds[0], SpoolSource::Pipe, "stdin", kMaxSpoolBytes);
    ASSERT_GE(s.r.spool.copy, 0);
    EXPECT_FALSE(Arriving(s.r.spool));
    EXPECT_EQ(s.r.spool.stop, SpoolStop::None);
    EXPECT_EQ(CopyText(s.r.spool.copy), "all of it\n");
    EXPECT_EQ(lseek(s.r.spool.copy, 0, SEEK_CUR), 0);
}

// The limit stops the copy at exactly its size, before the first page or
// after it, and what came before it stays.
TEST(StreamSpool, TheLimitStopsTheCopyAtItsSizeWithAllThatCame) {
    for (const uint64_t limit : {uint64_t{5000}, uint64_t{20000}, uint64_t{50000}}) {
        SCOPED_TRACE(limit);
        TempDir dir;
        const TmpdirAs tmpdir(dir.path());
        Pipe p;
        const std::string text = Pattern(0, 60000);
        WriteAllTo(p.fds[1], text);
        Spooled s;
        s.r = SpoolStream(p.fds[0], SpoolSource::Pipe, "stdin", limit);
        StreamSpool& spool = s.r.spool;
        ASSERT_GE(spool.copy, 0);
        for (int i = 0; i < 100 && SpoolMore(spool, kSpoolPieceBytes) != SpoolStep::Ended; ++i) {
        }
        EXPECT_FALSE(Arriving(spool));
        EXPECT_EQ(spool.stop, SpoolStop::Limit);
        EXPECT_EQ(spool.bytes, limit);
        EXPECT_EQ(CopyText(spool.copy), text.substr(0, limit));
        EXPECT_EQ(spool.source, -1);
    }
}

// In a child of its own, where a failed check may not end the test: the
// file size limit (RLIMIT_FSIZE, SIGXFSZ ignored as the viewer has it) falls
// inside the stream. Returns the number of the check that failed, 0 when
// all held.
int SpoolPastTheFileSizeLimit(const std::string& dir) {
    constexpr rlim_t kFileLimit = 30000;
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFileLimit, kFileLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    setenv("TMPDIR", dir.c_str(), 1);
    int p[2];
    if (pipe(p) != 0) return 2;
    fcntl(p[0], F_SETFL, fcntl(p[0], F_GETFL) | O_NONBLOCK);
    const std::string text = Pattern(0, 60000);
    if (write(p[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 3;
    SpoolResult r = SpoolStream(p[0], SpoolSource::Pipe, "stdin", kMaxSpoolBytes);
    StreamSpool& s = r.spool;
    if (s.copy < 0) return 4;
    for (int i = 0; i < 100 && SpoolMore(s, kSpoolPieceBytes) != SpoolStep::Ended; ++i) {
    }
    int failed = 0;
    if (Arriving(s) || s.stop != SpoolStop::NoRoom || s.error != EFBIG) failed = 5;
    else if (s.bytes != kFileLimit) failed = 6;
    else if (CopyText(s.copy) != text.substr(0, kFileLimit)) failed = 7;  // what came, byte for byte
    close(s.copy);
    close(p[1]);
    return failed;
}

TEST(StreamSpool, AWriteThatFindsNoRoomStopsTheCopyWithWhatCame) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(SpoolPastTheFileSizeLimit(dir.path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace morlanta::test
