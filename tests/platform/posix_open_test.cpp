// Opens that never wait and check the file's type: what a stored file's open
// and the viewed file's open make of FIFOs, devices, directories, dangling
// links and kernel files whose size reads as 0.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix_system.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

// The rest of a stream viewed as it comes, taken into its copy as the
// viewer's wait takes it: when its descriptor is readable.
void TakeWholeStream(PosixSystem& s, FileHandle h) {
    while (s.StreamArriving(h)) {
        pollfd p{s.StreamDescriptor(h), POLLIN, 0};
        poll(&p, 1, 1000);
        s.TakeMoreOfStream(h);
    }
}

std::string ReadAll(PosixSystem& s, FileHandle h) {
    std::string text;
    char buf[4096];
    uint32_t got = 0;
    while (s.Read(h, buf, sizeof buf, got) && got > 0) text.append(buf, got);
    return text;
}

// A save of `bytes` as dir/name, the way a stored file is written.
void SaveIn(const TempDir& dir, const std::string& name, const std::string& bytes) {
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.Create(dir.path() + "/" + name, h, FileAccess::Everyone));
    uint32_t written = 0;
    ASSERT_TRUE(s.Write(h, bytes.data(), static_cast<uint32_t>(bytes.size()), written));
    ASSERT_TRUE(s.Close(h));
}

// A process id that is gone: a child that ended at once, reaped.
void ForkAGonePid(pid_t& gone) {
    gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    int status = 0;
    waitpid(gone, &status, 0);
}

// Makes the FIFO and forks a writer on it: the child runs `writeTo` on the
// FIFO's path and ends with the status it returns.
void StartFifoWriter(const std::string& fifo, int (*writeTo)(const std::string& fifo), pid_t& writer) {
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) _exit(writeTo(fifo));
}

// A listening socket bound to path, closed with the test.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path) return;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd_, 1) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0) close(fd_);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

TEST(PosixOpen, EveryKindOfNameHasItsOutcome) {
    TempDir dir;
    dir.Write("plain.txt", "plain\n");
    const std::string fifo = dir.path() + "/f.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const BoundSocket sock(dir.path() + "/s.sock");
    ASSERT_TRUE(sock.Bound());
    ASSERT_EQ(symlink((dir.path() + "/gone").c_str(), (dir.path() + "/dangling").c_str()), 0);
    const struct {
        std::string path;
        bool opens;
        uint16_t error;
    } cases[] = {
        {dir.path() + "/plain.txt", true, 0},
        {fifo, false, kErrNotRegularFile},  // no writer: the open must not wait for one
        {"/dev/null", false, kErrNotRegularFile},
        {"/dev/zero", false, kErrNotRegularFile},
        {dir.path() + "/s.sock", false, kErrNotRegularFile},  // its open fails with ENXIO
        {dir.path(), false, kErrIsDirectory},
        {dir.path() + "/dangling", false, kErrFileNotFound},
        {dir.path() + "/missing", false, kErrFileNotFound},
    };
    PosixSystem s({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FileHandle h = kNoFile;
        EXPECT_EQ(s.OpenRead(c.path, h), c.opens);
        if (c.opens) {
            EXPECT_EQ(ReadAll(s, h), "plain\n");
            s.Close(h);
        } else {
            EXPECT_EQ(s.ExtendedError(), c.error);
        }
    }
}

// The listing's create: a regular file is emptied or made; anything else
// under the name is refused with its reason at once, and nothing a planter
// put there, or anything it points to, is emptied.
TEST(PosixCreate, OnlyARegularFileIsEmptiedAndNothingElseWaitsOrIsFollowed) {
    // An open that waits for a reader would hold the test for good: the
    // alarm ends it as failed instead.
    alarm(20);
    TempDir dir;
    dir.Write("old.lst", "an earlier run");
    dir.Write("target.txt", "the user's own text");
    ASSERT_EQ(mkfifo((dir.path() + "/lonely.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir.path() + "/read.fifo").c_str(), 0600), 0);
    // A planter holds this one open for reading, so that a write open would not fail by itself.
    const int planter = open((dir.path() + "/read.fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(planter, 0);
    ASSERT_EQ(symlink((dir.path() + "/target.txt").c_str(), (dir.path() + "/link.lst").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (dir.path() + "/device.lst").c_str()), 0);
    std::filesystem::create_directories(dir.path() + "/folder.lst");
    // A hard link planted under the name, as a directory others may write can
    // hold one to any file of the user where hard links are not protected.
    ASSERT_EQ(link((dir.path() + "/target.txt").c_str(), (dir.path() + "/hard.lst").c_str()), 0);
    const struct {
        const char* name;
        bool creates;
        uint16_t error;
    } cases[] = {
        {"new.lst", true, 0},
        {"old.lst", true, 0},
        {"lonely.fifo", false, kErrNotRegularFile},  // no reader: the open must not wait for one
        {"read.fifo", false, kErrNotRegularFile},
        {"link.lst", false, kErrNotRegularFile},
        {"device.lst", false, kErrNotRegularFile},
        {"folder.lst", false, kErrIsDirectory},
        {"hard.lst", false, kErrOtherLinks},
        {"missing/x.lst", false, kErrFileNotFound},
    };
    PosixSystem s({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileHandle h = kNoFile;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(s.CreateTruncated(dir.path() + "/" + c.name, h), c.creates);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        if (c.creates) {
            EXPECT_EQ(dir.Read(c.name), "");
            uint32_t written = 0;
            EXPECT_TRUE(s.Write(h, "dw", 2, written));
            s.Close(h);
            EXPECT_EQ(dir.Read(c.name), "dw");
        } else {
            EXPECT_EQ(s.ExtendedError(), c.error);
        }
    }
    EXPECT_EQ(dir.Read("target.txt"), "the user's own text");
    struct stat st;
    ASSERT_EQ(lstat((dir.path() + "/lonely.fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    close(planter);
    alarm(0);
}

TEST(PosixOpen, ASocketToViewIsRefusedAsNotARegularFile) {
    TempDir dir;
    const BoundSocket sock(dir.path() + "/s.sock");
    ASSERT_TRUE(sock.Bound());
    PosixSystem s({});
    FileHandle h = kNoFile;
    EXPECT_FALSE(s.OpenViewed(dir.path() + "/s.sock", h));
    EXPECT_EQ(s.ExtendedError(), kErrNotRegularFile);
}

// The bytes of a long stream: numbered lines of 16 bytes, "00000000 stream\n" on.
std::string StreamBytes(size_t from, size_t count) {
    std::string bytes;
    char line[17];
    for (size_t n = from / 16; bytes.size() < count + from % 16; ++n) {
        std::snprintf(line, sizeof line, "%08zu stream\n", n);
        bytes.append(line, 16);
    }
    return bytes.substr(from % 16, count);
}

constexpr int kNoTmpfs = 77;

// In a child process of its own: a mount namespace of its own with a 2 MiB
// tmpfs on dir as TMPDIR, and a stream of 13 MB on standard input: the copy
// stops where the tmpfs comes down to its margin of free space. Returns
// the number of the check that failed, 0 when all held, kNoTmpfs where no
// tmpfs can be mounted (not root, or not permitted).
int SpoolIntoAFullTmpfs(const std::string& dir) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") != 0)
        return kNoTmpfs;
    setenv("TMPDIR", dir.c_str(), 1);
    constexpr size_t kStream = 13000000;
    int p[2];
    if (pipe(p) != 0) return 1;
    const pid_t writer = fork();
    if (writer == 0) {
        close(p[0]);
        for (size_t at = 0; at < kStream; at += 65536) {
            const std::string piece = StreamBytes(at, std::min<size_t>(65536, kStream - at));
            if (write(p[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) _exit(0);
        }
        _exit(0);
    }
    close(p[1]);
    PosixSystem s({});
    s.SetStandardInput(p[0]);
    FileHandle h = kNoFile;
    int failed = 0;
    FilePos size = 0;
    if (!s.OpenViewed("-", h)) failed = 2;  // a full disk is no failure of the open
    // The rest is taken as the viewer takes it, until the copy stops.
    for (int i = 0; failed == 0 && i < 100000 && s.TakeMoreOfStream(h) != StreamTake::Ended; ++i) usleep(100);
    if (failed != 0) {
    } else if (s.StreamArriving(h) || s.CopyCutShort(h) != kErrLowSpace) failed = 3;
    // All of the tmpfs but the margin it keeps free (a twentieth).
    else if (!s.FileSize(h, size) || size < 1800 * 1024 || size > 2 * 1024 * 1024) failed = 4;
    else if (ReadAll(s, h) != StreamBytes(0, size)) failed = 5;  // what came, byte for byte
    else if (!std::filesystem::is_empty(dir)) failed = 6;       // the copy has no name there
    if (h != kNoFile) s.Close(h);
    if (failed == 0 && s.CopyCutShort(h) != kErrNone) failed = 7;
    close(p[0]);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    return failed;
}

TEST(PosixOpen, AFullTemporaryDirectoryKeepsWhatCameAndSaysWhy) {
    TempDir dir;
    const std::string tmp = dir.path() + "/tmp";
    ASSERT_TRUE(std::filesystem::create_directory(tmp));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(SpoolIntoAFullTmpfs(tmp));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoTmpfs) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed";
}

TEST(PosixOpen, AKernelFileWhoseSizeReadsAsZeroIsViewedFromACopy) {
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenViewed("/proc/self/maps", h));
    EXPECT_TRUE(s.IsSpooled(h));
    FilePos size = 0;
    ASSERT_TRUE(s.FileSize(h, size));
    EXPECT_GT(size, 0u);
    EXPECT_NE(ReadAll(s, h).find("[stack]"), std::string::npos);
    s.Close(h);
    EXPECT_FALSE(s.IsSpooled(h));
}

TEST(PosixOpen, AFifoWithAWriterIsCopiedUntilTheWriterEnds) {
    TempDir dir;
    const std::string fifo = dir.path() + "/f.fifo";
    pid_t writer = -1;
    ASSERT_NO_FATAL_FAILURE(StartFifoWriter(fifo, [](const std::string& path) {
        int fd = open(path.c_str(), O_WRONLY);
        for (const char* piece : {"one\n", "two\n", "three\n"}) {
            if (write(fd, piece, std::strlen(piece)) < 0) return 1;
            usleep(100000);
        }
        return 0;
    }, writer));
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenViewed(fifo, h));
    TakeWholeStream(s, h);
    EXPECT_EQ(ReadAll(s, h), "one\ntwo\nthree\n");
    s.Close(h);
    int status = 0;
    waitpid(writer, &status, 0);
}

TEST(PosixOpen, TheDashIsStandardInputAsTheProgramFoundIt) {
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(PipeHolding("from a pipe\n", reader));
    PosixSystem s({});
    FileHandle h = kNoFile;
    // With standard input a terminal (none kept), "-" names no file.
    EXPECT_FALSE(s.OpenViewed("-", h));
    EXPECT_EQ(s.ExtendedError(), kErrNotRegularFile);
    s.SetStandardInput(reader);
    ASSERT_TRUE(s.OpenViewed("-", h));
    EXPECT_TRUE(s.IsSpooled(h));
    EXPECT_EQ(ReadAll(s, h), "from a pipe\n");
    s.Close(h);
    close(reader);
}

TEST(PosixOpen, TheCopyHasNoNameInTheTemporaryDirectory) {
    TempDir dir;
    const TmpdirAs tmpdir(dir.path());
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenViewed("/proc/self/status", h));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    struct stat st;
    ASSERT_EQ(fstat(h, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    s.Close(h);
}

bool EmptyBut(const std::string& dir, const std::string& only) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string() != only) return false;
    return true;
}

// A stored file is written without a name and takes its target's name only
// when whole: a run that dies half-way leaves nothing, not even a temporary.
TEST(PosixSave, AHalfWrittenSaveHasNoNameAndADeadOneLeavesNothing) {
    TempDir dir;
    const std::string target = dir.path() + "/Morlanta.INI";
    dir.Write("Morlanta.INI", "old");
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.Create(target, h, FileAccess::Everyone));
    uint32_t written = 0;
    ASSERT_TRUE(s.Write(h, "new bytes", 9, written));
    EXPECT_TRUE(EmptyBut(dir.path(), "Morlanta.INI"));
    EXPECT_EQ(dir.Read("Morlanta.INI"), "old");
    ASSERT_TRUE(s.Close(h));
    EXPECT_EQ(dir.Read("Morlanta.INI"), "new bytes");
    EXPECT_TRUE(EmptyBut(dir.path(), "Morlanta.INI"));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PosixSystem c({});
        FileHandle ch = kNoFile;
        uint32_t w = 0;
        if (!c.Create(target, ch, FileAccess::OwnerOnly) || !c.Write(ch, "half", 4, w)) _exit(1);
        raise(SIGKILL);  // killed in the middle of the save
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir.Read("Morlanta.INI"), "new bytes");
    EXPECT_TRUE(EmptyBut(dir.path(), "Morlanta.INI"));
}

// What a run left when it died half-way through a save is removed at the
// next save once no save can still be writing it; a live writer's temporary,
// a fresh one (maybe a live save in another PID namespace) and the user's own
// files stay.
TEST(PosixSave, TemporariesOfDeadWritersGoAtTheNextSave) {
    TempDir dir;
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string stale = "Morlanta.INI.morlanta-" + std::to_string(gone) + "-Ab12Cd";
    const std::string fresh = "Morlanta.INI.morlanta-" + std::to_string(gone) + "-Fr3sh1";
    const std::string live = "Morlanta.INI.morlanta-" + std::to_string(getppid()) + "-Ef34Gh";
    for (const std::string& name : {stale, fresh, live, std::string("Morlanta.INI.backup"), std::string("Morlanta.HIS.morlanta-1x")}) {
        dir.Write(name, "left");
        ASSERT_EQ(chmod((dir.path() + "/" + name).c_str(), 0600), 0);
        if (name == fresh) continue;
        const time_t hourAgo = time(nullptr) - 3600;
        timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (dir.path() + "/" + name).c_str(), times, 0), 0);
    }
    ASSERT_NO_FATAL_FAILURE(SaveIn(dir, "Morlanta.INI", "new"));
    EXPECT_FALSE(dir.Exists(stale));
    EXPECT_TRUE(dir.Exists(fresh));
    EXPECT_TRUE(dir.Exists(live));
    EXPECT_TRUE(dir.Exists("Morlanta.INI.backup"));
    EXPECT_TRUE(dir.Exists("Morlanta.HIS.morlanta-1x"));
    EXPECT_EQ(dir.Read("Morlanta.INI"), "new");
}

// Streams that end without a byte give an empty copy at once: a FIFO whose
// writer came and went without writing, a pipe reopened by its /proc name
// after its writer ended (as a shell's <(true) is), standard input from
// /dev/null. None of them may wait for a writer that cannot come.
TEST(PosixOpen, StreamsThatEndWithoutAByteGiveAnEmptyCopyAtOnce) {
    TempDir dir;
    const std::string fifo = dir.path() + "/f.fifo";
    pid_t writer = -1;
    ASSERT_NO_FATAL_FAILURE(StartFifoWriter(fifo, [](const std::string& path) {
        usleep(200000);  // after the viewer opened it
        int fd = open(path.c_str(), O_WRONLY);
        return fd >= 0 && close(fd) == 0 ? 0 : 1;
    }, writer));
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[1]);
    const std::string reopened = "/proc/self/fd/" + std::to_string(p[0]);
    int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    const struct {
        std::string name;
        std::string path;
        int standardInput;
    } cases[] = {
        {"FIFO, writer left", fifo, -1},
        {"pipe by its /proc name", reopened, -1},
        {"- from /dev/null", "-", null},
        {"/dev/stdin from /dev/null", "/dev/stdin", null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PosixSystem s({});
        s.SetStandardInput(c.standardInput);
        FileHandle h = kNoFile;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(s.OpenViewed(c.path, h)) << s.ExtendedError();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(s.IsSpooled(h));
        EXPECT_EQ(ReadAll(s, h), "");
        s.Close(h);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
    close(p[0]);
    close(null);
}

// Every name of standard input means the one the program was started with
// once the keys took the terminal's place.
TEST(PosixOpen, TheNamesOfStandardInputMeanTheOneTheProgramFound) {
    for (const char* name : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
        SCOPED_TRACE(name);
        int reader = -1;
        ASSERT_NO_FATAL_FAILURE(PipeHolding("kept aside\n", reader));
        PosixSystem s({});
        s.SetStandardInput(reader);
        FileHandle h = kNoFile;
        ASSERT_TRUE(s.OpenViewed(name, h));
        EXPECT_EQ(ReadAll(s, h), "kept aside\n");
        // Its path is no path: it would lead to the terminal.
        std::string longPath;
        EXPECT_FALSE(s.LongName(name, longPath));
        s.Close(h);
        close(reader);
    }
}

// A named copy for another program: the stream's own copy given a name, or
// the bytes of standard input's file copied (the user's file is never handed
// over to be written); the reading position stays. Only what was made is
// removed, with what the program left beside it.
TEST(PosixNamedCopy, ACopyIsNamedPrivateAndRemovedWithItsDirectory) {
    TempDir tmp, other;
    const TmpdirAs tmpdir(tmp.path());
    const std::string original = other.Write("original.txt", "the user's own file\n");
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(PipeHolding("piped bytes\n", reader));
    int redirected = open(original.c_str(), O_RDONLY);
    ASSERT_GE(redirected, 0);
    const struct {
        const char* name;
        int standardInput;
        const char* bytes;
        bool sameFile;  // the copy is the stream's own copy, named
    } cases[] = {
        {"piped", reader, "piped bytes\n", true},
        {"redirected from a file", redirected, "the user's own file\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PosixSystem s({});
        s.SetStandardInput(c.standardInput);
        FileHandle h = kNoFile;
        ASSERT_TRUE(s.OpenViewed("-", h));
        EXPECT_TRUE(s.IsSpooled(h));
        FilePos at = 0;
        ASSERT_TRUE(s.Seek(h, SeekOrigin::Start, 3, at));
        std::string path;
        ASSERT_TRUE(s.MakeNamedCopy(h, "stdin", path));
        EXPECT_EQ(path.rfind(tmp.path() + "/morlanta-", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.rfind('/')), "/stdin");
        struct stat copy, dirStat, viewed;
        ASSERT_EQ(stat(path.c_str(), &copy), 0);
        ASSERT_EQ(stat(path.substr(0, path.rfind('/')).c_str(), &dirStat), 0);
        ASSERT_EQ(fstat(h, &viewed), 0);
        EXPECT_EQ(copy.st_mode & 07777, 0600u);
        EXPECT_EQ(dirStat.st_mode & 07777, 0700u);
        EXPECT_EQ(copy.st_ino == viewed.st_ino, c.sameFile);
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c.bytes);
        char next = 0;
        uint32_t got = 0;
        ASSERT_TRUE(s.Read(h, &next, 1, got));
        EXPECT_EQ(next, c.bytes[3]);
        // A program's leftovers beside the copy go with it; a path that
        // was not made here is never removed.
        std::ofstream(path + "~") << "backup";
        s.RemoveNamedCopy(original);
        EXPECT_TRUE(std::filesystem::exists(original));
        s.RemoveNamedCopy(path);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
        s.Close(h);
    }
    EXPECT_EQ(other.Read("original.txt"), "the user's own file\n");
    close(reader);
    close(redirected);
}

// Text piped in, viewed, and a named copy of it made, as Open In does with
// a stream; what was opened is closed when it goes.
struct PipedCopy {
    PosixSystem system{{}};
    int reader = -1;
    FileHandle handle = kNoFile;
    std::string path;
    PipedCopy() = default;
    PipedCopy(const PipedCopy&) = delete;
    PipedCopy& operator=(const PipedCopy&) = delete;
    ~PipedCopy() {
        if (handle != kNoFile) system.Close(handle);
        if (reader >= 0) close(reader);
    }
};

void MakePipedCopy(const std::string& text, PipedCopy& c) {
    ASSERT_NO_FATAL_FAILURE(PipeHolding(text, c.reader));
    c.system.SetStandardInput(c.reader);
    ASSERT_TRUE(c.system.OpenViewed("-", c.handle));
    ASSERT_TRUE(c.system.MakeNamedCopy(c.handle, "stdin", c.path));
}

// What the program left beside the copy that is not a regular file of this
// user (a folder, a FIFO, a link) was not made here: the directory is left
// whole, the copy with it.
TEST(PosixNamedCopy, ACopyBesideWhatIsNoFileOfTheProgramsIsLeftWhole) {
    TempDir tmp, elsewhere;
    const TmpdirAs tmpdir(tmp.path());
    const std::string outside = elsewhere.Write("file", "not ours to remove");
    const struct {
        const char* name;
        int (*make)(const std::string& path, const std::string& outside);
    } cases[] = {
        {"a folder", [](const std::string& p, const std::string&) { return mkdir(p.c_str(), 0700); }},
        {"a FIFO", [](const std::string& p, const std::string&) { return mkfifo(p.c_str(), 0600); }},
        {"a link", [](const std::string& p, const std::string& o) { return symlink(o.c_str(), p.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PipedCopy copy;
        ASSERT_NO_FATAL_FAILURE(MakePipedCopy("piped\n", copy));
        const std::string dir = copy.path.substr(0, copy.path.rfind('/'));
        ASSERT_EQ(c.make(dir + "/left", outside), 0);
        std::ofstream(copy.path + "~") << "backup";
        copy.system.RemoveNamedCopy(copy.path);
        EXPECT_TRUE(std::filesystem::exists(copy.path));
        EXPECT_TRUE(std::filesystem::exists(copy.path + "~"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir + "/left")));
        EXPECT_EQ(elsewhere.Read("file"), "not ours to remove");
        std::filesystem::remove_all(dir);
    }
}

// The names a clean-up of copies takes for a copy's directory: exactly
// "morlanta-", a process id, "-" and mkdtemp's six letters or digits.
TEST(PosixNamedCopy, OnlyTheExactNameOfACopyDirectoryIsTakenForOne) {
    const struct {
        const char* name;
        bool copy;
    } cases[] = {
        {"morlanta-4242-Ab12Cd", true},
        {"morlanta-1-zzzzzz", true},
        {"morlanta-4194304-000000", true},
        {"morlanta-2024-notes", false},     // five characters
        {"morlanta-4242-", false},          // none
        {"morlanta-4242-Ab12Cd7", false},   // seven
        {"morlanta-4242-Ab.2Cd", false},    // not mkdtemp's alphabet
        {"morlanta-4242-Ab-2Cd", false},
        {"morlanta-4242-Ab12C\xD0", false},
        {"morlanta--Ab12Cd", false},        // no process id
        {"morlanta-0424-Ab12Cd", false},    // no process id starts with 0
        {"morlanta-12345678-Ab12Cd", false},  // more digits than a process id has
        {"morlanta-x42-Ab12Cd", false},
        {"Morlanta-4242-Ab12Cd", false},
        {"morlanta-stream.Xy12Zw", false},
        {"morlanta-", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PosixSystem::CopyDirectoryName(c.name), c.copy);
    }
}

// Everything at and under path, links not followed: each entry by its name
// below path ("" for path itself) with its type, mode, owner and the bytes
// of a file or the target of a link.
std::map<std::string, std::string> Contents(const std::string& path) {
    std::map<std::string, std::string> entries;
    auto describe = [&entries](const std::string& name, const std::string& full) {
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) return;
        std::string d = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " ";
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(full, std::ios::binary);
            d += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (S_ISLNK(st.st_mode)) {
            d += std::filesystem::read_symlink(full).string();
        }
        entries[name] = d;
    };
    describe("", path);
    std::error_code e;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, e))) return entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, e))
        describe(entry.path().string().substr(path.size()), entry.path().string());
    return entries;
}

// A live run: a child process holds an exclusive flock on dir until
// `release` is closed, then ends.
void HoldLockOn(const std::string& dir, pid_t& holder, int& release) {
    int ready[2], hold[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(hold, O_CLOEXEC), 0);
    holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        close(hold[1]);
        const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        char c = 'x';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        while (read(hold[0], &c, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    release = hold[1];
}

// A named copy made and removed again: the clean-up of copies runs first.
void CopyOnce(const std::string& text) {
    PipedCopy copy;
    ASSERT_NO_FATAL_FAILURE(MakePipedCopy(text, copy));
    copy.system.RemoveNamedCopy(copy.path);
    EXPECT_FALSE(std::filesystem::exists(copy.path.substr(0, copy.path.rfind('/'))));
}

// What an entry of $TMPDIR is for the clean-up of copies.
enum class Made {
    Leftover,      // as a killed run leaves it: 0700, the copy, the program's backup and swap file
    Notes,         // the user's: 0755, files and a folder with a file
    Mode0755,      // a leftover that others may enter
    WithFolder,    // a leftover with a folder beside the copy
    WithFifo,      // ... with a FIFO
    WithLink,      // ... with a link to a file elsewhere
    LinkToFolder,  // a link to a folder elsewhere that holds a file
    File,          // a regular file by the name
    Fifo,          // a FIFO by the name
    OtherUser,     // a leftover of another user
    Locked,        // a leftover whose run still holds its lock
};

struct LookAlike {
    std::string name;
    Made made;
    bool removed;
};

// Makes each entry in tmp, runs the clean-up by a named copy, and checks
// that each is either gone or there exactly as it was.
void ExpectCleanUp(const TempDir& tmp, const std::vector<LookAlike>& entries) {
    TempDir elsewhere;
    const std::string outside = elsewhere.Write("kept/file", "not ours to remove");
    std::vector<std::pair<pid_t, int>> holders;
    for (const LookAlike& e : entries) {
        const std::string path = tmp.path() + "/" + e.name;
        switch (e.made) {
        case Made::File: tmp.Write(e.name, "a file of its own"); continue;
        case Made::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); continue;
        case Made::LinkToFolder: ASSERT_EQ(symlink((elsewhere.path() + "/kept").c_str(), path.c_str()), 0); continue;
        default: break;
        }
        tmp.Write(e.name + "/stdin", "the copy");
        if (e.made == Made::Notes) {
            tmp.Write(e.name + "/a", "x\n");
            tmp.Write(e.name + "/thesis/chapter1.tex", "\\chapter{One}\n");
            chmod(path.c_str(), 0755);
            continue;
        }
        tmp.Write(e.name + "/stdin~", "the program's backup");
        tmp.Write(e.name + "/.stdin.swp", "the program's swap file");
        ASSERT_EQ(chmod(path.c_str(), e.made == Made::Mode0755 ? 0755 : 0700), 0);
        if (e.made == Made::WithFolder) tmp.Write(e.name + "/folder/file", "in a folder");
        if (e.made == Made::WithFifo) {
            ASSERT_EQ(mkfifo((path + "/fifo").c_str(), 0600), 0);
        }
        if (e.made == Made::WithLink) {
            ASSERT_EQ(symlink(outside.c_str(), (path + "/link").c_str()), 0);
        }
        if (e.made == Made::OtherUser) {
            for (const char* entry : {"", "/stdin", "/stdin~", "/.stdin.swp"})
                ASSERT_EQ(lchown((path + entry).c_str(), 65534, 65534), 0);
        }
        if (e.made == Made::Locked) {
            holders.emplace_back(-1, -1);
            ASSERT_NO_FATAL_FAILURE(HoldLockOn(path, holders.back().first, holders.back().second));
        }
    }
    std::map<std::string, std::map<std::string, std::string>> before;
    for (const LookAlike& e : entries) before[e.name] = Contents(tmp.path() + "/" + e.name);
    CopyOnce("piped\n");
    for (const LookAlike& e : entries) {
        SCOPED_TRACE(e.name);
        if (e.removed) EXPECT_TRUE(Contents(tmp.path() + "/" + e.name).empty());
        else EXPECT_EQ(Contents(tmp.path() + "/" + e.name), before[e.name]);
    }
    EXPECT_EQ(elsewhere.Read("kept/file"), "not ours to remove");
    for (const auto& [holder, release] : holders) {
        close(release);
        int status = 0;
        waitpid(holder, &status, 0);
    }
}

// A run killed while another program read its named copy leaves the copy's
// directory behind; the next named copy removes it once no run holds its
// lock, whatever process id its name holds. Everything else that only looks
// like one stays whole: another name, another shape, anything in it but
// regular files, a live run's directory.
TEST(PosixNamedCopy, OnlyLeftoversOfRunsThatAreOverGoWithTheNextCopy) {
    TempDir tmp;
    const TmpdirAs tmpdir(tmp.path());
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string dead = "morlanta-" + std::to_string(gone) + "-";
    const std::string live = "morlanta-" + std::to_string(getppid()) + "-";
    ExpectCleanUp(tmp, {
                           {dead + "Ab12Cd", Made::Leftover, true},
                           {live + "Ef34Gh", Made::Leftover, true},  // a live process, but no lock
                           {"morlanta-2024-notes", Made::Notes, false},
                           {dead, Made::Leftover, false},
                           {dead + "Ab12C", Made::Leftover, false},
                           {dead + "Ab12Cd7", Made::Leftover, false},
                           {dead + "Ab.2Cd", Made::Leftover, false},
                           {"morlanta-0" + std::to_string(gone) + "-Ab12Cd", Made::Leftover, false},
                           {dead + "Mode55", Made::Mode0755, false},
                           {dead + "Folder", Made::WithFolder, false},
                           {dead + "Fifo00", Made::WithFifo, false},
                           {dead + "Link00", Made::WithLink, false},
                           {dead + "ToDir0", Made::LinkToFolder, false},
                           {dead + "File00", Made::File, false},
                           {dead + "Fifo01", Made::Fifo, false},
                           {dead + "Live00", Made::Locked, false},
                           {"morlanta-stream.Xy12Zw", Made::File, false},
                       });
}

TEST(PosixNamedCopy, AnotherUsersDirectoryStays) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a test directory to another user";
    TempDir tmp;
    const TmpdirAs tmpdir(tmp.path());
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string dead = "morlanta-" + std::to_string(gone) + "-";
    ExpectCleanUp(tmp, {{dead + "Ab12Cd", Made::Leftover, true}, {dead + "Other0", Made::OtherUser, false}});
}

// In a forked child, where no test assertion may end the test: text piped
// in, viewed by s, and a named copy of it made at path.
bool CopyInAChild(PosixSystem& s, const std::string& text, std::string& path) {
    int data[2];
    if (pipe(data) != 0 || write(data[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    close(data[1]);
    s.SetStandardInput(data[0]);
    FileHandle h = kNoFile;
    return s.OpenViewed("-", h) && s.MakeNamedCopy(h, "stdin", path);
}

constexpr int kNoNamespace = 77;

// In a child: what `unshare --pid --fork --mount-proc` does (a PID namespace
// and mounts of its own, a first process there with its own /proc), then a
// named copy made and removed there. The run that made the test's copy, the
// test itself, is not to be seen from there. The exit code tells.
int CopyInAnotherPidNamespace(pid_t host) {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return kNoNamespace;
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoNamespace;
    const pid_t first = fork();
    if (first < 0) return 1;
    if (first == 0) {
        if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) _exit(kNoNamespace);
        if (getpid() != 1 || kill(host, 0) == 0 || errno != ESRCH) _exit(2);
        PosixSystem s({});
        std::string path;
        if (!CopyInAChild(s, "guest\n", path)) _exit(3);
        s.RemoveNamedCopy(path);
        _exit(0);
    }
    int status = 0;
    while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 5;
}

// A run in a container or sandbox that shares $TMPDIR sees no process of the
// host: the copy of a live run on the host stays all the same.
TEST(PosixNamedCopy, ARunInAnotherPidNamespaceLeavesALiveRunsCopy) {
    TempDir tmp;
    const TmpdirAs tmpdir(tmp.path());
    PipedCopy copy;
    ASSERT_NO_FATAL_FAILURE(MakePipedCopy("being read\n", copy));
    const pid_t host = getpid();
    const pid_t guest = fork();
    ASSERT_GE(guest, 0);
    if (guest == 0) _exit(CopyInAnotherPidNamespace(host));
    int status = 0;
    waitpid(guest, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) {
        copy.system.RemoveNamedCopy(copy.path);
        GTEST_SKIP() << "no PID namespace can be made here (unshare not permitted)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(copy.path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "being read\n");
    copy.system.RemoveNamedCopy(copy.path);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// The viewer killed while the program it started reads the copy: the
// program holds the copy's lock, so the copy stays as long as the program
// runs, and goes with the first copy made after it ended.
TEST(PosixNamedCopy, TheCopyOfAKilledRunStaysWhileItsProgramRuns) {
    TempDir tmp;
    const TmpdirAs tmpdir(tmp.path());
    int toProgram[2], fromProgram[2];
    ASSERT_EQ(pipe2(toProgram, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(fromProgram, O_CLOEXEC), 0);
    const pid_t viewer = fork();
    ASSERT_GE(viewer, 0);
    if (viewer == 0) {
        close(toProgram[1]);
        close(fromProgram[0]);
        if (dup2(toProgram[0], 0) < 0 || dup2(fromProgram[1], 1) < 0) _exit(1);
        PosixSystem s({});
        std::string path;
        if (!CopyInAChild(s, "being read\n", path)) _exit(2);
        s.Execute("/bin/sh", {"sh", "-c", "echo started; read line"});
        _exit(3);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    char started[8] = {};
    ASSERT_EQ(read(fromProgram[0], started, sizeof started), 8);
    EXPECT_EQ(std::string(started, 8), "started\n");
    kill(viewer, SIGKILL);
    int status = 0;
    waitpid(viewer, &status, 0);
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        if (entry.path().filename().string().rfind("morlanta-" + std::to_string(viewer) + "-", 0) == 0)
            left = entry.path().filename().string();
    ASSERT_FALSE(left.empty());
    CopyOnce("another run\n");
    EXPECT_EQ(tmp.Read(left + "/stdin"), "being read\n");
    close(toProgram[1]);  // the program reads the end of its input and ends
    char rest = 0;
    while (read(fromProgram[0], &rest, 1) > 0) {
    }
    close(fromProgram[0]);
    CopyOnce("the next run\n");
    EXPECT_FALSE(tmp.Exists(left));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// A save removes exactly the names this and earlier versions wrote a save
// under (NAME.morlanta-PID-N, NAME.morlanta-PID-XXXXXX, NAME.PID.N.new), of
// a run that is gone, left long ago, as a save left it: this user's regular
// file with one link and mode 0600 or 0644. The user's backups and every name
// that only looks like one stay whole, as does the bare mkstemp name of the
// first versions (NAME.XXXXXX), which no rule can tell from a backup.
TEST(PosixSave, ASaveRemovesOnlyWhatASaveOfAGoneRunLeft) {
    TempDir dir;
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string g = std::to_string(gone);
    const std::string ini = "Morlanta.INI.", ours = "Morlanta.INI.morlanta-";
    enum Kind { File, Private, Fresh, Link, Directory, TwoLinks, GroupWritable, Foreign };
    const struct {
        std::string name;
        Kind kind;
        bool removed;
    } cases[] = {
        {ours + g + "-Ab12Cd", File, true},  // mkstemp's, where a file cannot be nameless
        {ours + g + "-7", Private, true},    // a nameless file while it was linked in place
        {ours + g + "-4294967295", File, true},
        {ini + g + ".3.new", File, true},    // the same, as an earlier version named it
        {"Morlanta.HIS.morlanta-" + g + "-x9Y8z7", Private, true},
        {"Morlanta.HIS." + g + ".12.new", Private, true},
        {ini + "Backup", File, false},
        {ini + "old123", File, false},
        {ini + "V2copy", File, false},
        {"Morlanta.HIS.Saved1", Private, false},
        {ini + "backup", File, false},
        {ini + "Ab12Cd", File, false},
        {ours + "99999999-mine", File, false},
        {ours + "99999999-Ab12Cd", File, false},  // no process has that id
        {ours + g + "-mine", File, false},
        {ours + g + "-Ab12C", File, false},
        {ours + g + "-Ab12Cde", File, false},
        {ours + g + "-Ab-2Cd", File, false},
        {ours + "0" + g + "-7", File, false},
        {ours + g + "-07", File, false},
        {ours + g + "-4294967296", File, false},
        {ours + g + "-", File, false},
        {ours + g, File, false},
        {ini + g + ".new", File, false},
        {ini + g + ".3.new.old", File, false},
        {ini + g + ".3.4.new", File, false},
        {"morlanta.INI.morlanta-" + g + "-7", File, false},
        {ours + std::to_string(getppid()) + "-Ab12Cd", File, false},  // a live run's
        {ours + g + "-8", Fresh, false},
        {ours + g + "-9", Link, false},
        {ours + g + "-10", Directory, false},
        {ours + g + "-11", TwoLinks, false},
        {ours + g + "-12", GroupWritable, false},
        {ours + g + "-13", Foreign, false},
    };
    const bool root = geteuid() == 0;
    const time_t hourAgo = time(nullptr) - 3600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only root can give a file away; elsewhere that case is left out.
        if (c.kind == Foreign && !root) continue;
        const std::string path = dir.path() + "/" + c.name;
        if (c.kind == Link) {
            dir.Write("target", "t");
            ASSERT_EQ(symlink((dir.path() + "/target").c_str(), path.c_str()), 0);
        } else if (c.kind == Directory) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        } else {
            dir.Write(c.name, "left");
            const mode_t mode = c.kind == Private ? 0600 : c.kind == GroupWritable ? 0664 : 0644;
            ASSERT_EQ(chmod(path.c_str(), mode), 0);
        }
        if (c.kind == Foreign) {
            ASSERT_EQ(chown(path.c_str(), 65534, static_cast<gid_t>(-1)), 0);
        }
        if (c.kind == TwoLinks) {
            ASSERT_EQ(link(path.c_str(), (dir.path() + "/second link").c_str()), 0);
        }
        if (c.kind != Fresh) {
            timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveIn(dir, "Morlanta.INI", "new"));
    ASSERT_NO_FATAL_FAILURE(SaveIn(dir, "Morlanta.HIS", "new"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat st;
        if (c.kind == Foreign && !root) continue;
        EXPECT_EQ(lstat((dir.path() + "/" + c.name).c_str(), &st) != 0, c.removed);
    }
    EXPECT_EQ(dir.Read("Morlanta.INI"), "new");
}

// A FIFO where a stored file belongs is passed over like a damaged file:
// the run starts with the defaults instead of waiting for a writer.
TEST(PosixOpen, AFifoInPlaceOfAStoredFileIsIgnored) {
    for (const char* stored : {"bin/Morlanta.INI", "bin/Morlanta.HIS"}) {
        SCOPED_TRACE(stored);
        Session s({"a.txt"});
        s.dir().Write("a.txt", "text\n");
        std::filesystem::create_directories(s.dir().path() + "/bin");
        ASSERT_EQ(mkfifo((s.dir().path() + "/" + stored).c_str(), 0600), 0);
        s.Keys({keys::Down});
        s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 4), "text"); });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

// Ctrl-N to a device keeps the old file with the reason shown; Ctrl-N to a
// kernel file views its copy.
TEST(PosixOpen, CtrlNRefusesADeviceAndViewsAKernelFile) {
    using namespace keys;
    Session s({"a.txt"});
    s.dir().Write("a.txt", "old file\n");
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({CtrlN});
    TypeText(s, "/dev/null");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(11).find("Not a regular file"), std::string::npos) << c.Row(11); });
    s.Keys({Space, Esc});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 8), "old file");
        EXPECT_FALSE(s.viewer().file.spooled);
    });
    s.Keys({CtrlN, 0x0E7F});
    TypeText(s, "/proc/self/maps");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) {
        EXPECT_TRUE(s.viewer().file.spooled);
        EXPECT_GT(s.viewer().file.fileSize, 0u);
        EXPECT_EQ(s.viewer().startup.fileName, "/proc/self/maps");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A file the user may not read (made so by the test system: the tests may
// run as root, who reads everything): at start the run ends with the reason
// and code 1; through Ctrl-N the reason is shown and the old file stays.
TEST(PosixOpen, AFileThatMayNotBeReadIsRefusedWithItsReason) {
    using namespace keys;
    {
        Session s({"secret.txt"});
        s.dir().Write("secret.txt", "secret\n");
        s.system().openFault = TestSystem::Fault{2, kErrAccessDenied};  // the settings file is opened first
        RunResult r = s.Run();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("Access denied."), std::string::npos) << r.output;
        EXPECT_EQ(s.system().opens, 2);
    }
    Session s({"a.txt"});
    s.dir().Write("a.txt", "old file\n");
    s.dir().Write("secret.txt", "secret\n");
    s.viewer().settings.helpLanguage = kOn;
    s.Check([&s](VirtualConsole&) { s.system().openFault = TestSystem::Fault{s.system().opens + 1, kErrAccessDenied}; });
    s.Keys({CtrlN});
    TypeText(s, "secret.txt");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Screen().find("Access denied."), std::string::npos) << c.Screen(); });
    s.Keys({Space, Esc});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 8), "old file");
        EXPECT_EQ(s.viewer().startup.fileName, "a.txt");
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

}  // namespace
}  // namespace morlanta::test
