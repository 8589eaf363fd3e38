// Opens that never wait and check the file's type: what a stored file's open
// and the viewed file's open make of FIFOs, devices, directories, dangling
// links and kernel files whose size reads as 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix_system.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

std::string ReadAll(PosixSystem& s, FileHandle h) {
    std::string text;
    char buf[4096];
    uint32_t got = 0;
    while (s.Read(h, buf, sizeof buf, got) && got > 0) text.append(buf, got);
    return text;
}

// TMPDIR set to a directory while it lives, then as it was.
class TmpdirAs {
public:
    explicit TmpdirAs(const std::string& dir) : had_(std::getenv("TMPDIR") != nullptr) {
        if (had_) saved_ = std::getenv("TMPDIR");
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TmpdirAs() {
        if (had_) setenv("TMPDIR", saved_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    TmpdirAs(const TmpdirAs&) = delete;
    TmpdirAs& operator=(const TmpdirAs&) = delete;

private:
    bool had_;
    std::string saved_;
};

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

TEST(PosixOpen, EveryKindOfNameHasItsOutcome) {
    TempDir dir;
    dir.Write("plain.txt", "plain\n");
    const std::string fifo = dir.path() + "/f.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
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

// What an older run left when it died half-way through a save is removed at
// the next save; a live writer's temporary and the user's own files stay.
TEST(PosixSave, TemporariesOfDeadWritersGoAtTheNextSave) {
    TempDir dir;
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string stale = "Morlanta.INI.morlanta-" + std::to_string(gone) + "-Ab12Cd";
    const std::string live = "Morlanta.INI.morlanta-" + std::to_string(getppid()) + "-Ef34Gh";
    for (const std::string& name : {stale, live, std::string("Morlanta.INI.backup"), std::string("Morlanta.HIS.morlanta-1x")})
        dir.Write(name, "left");
    ASSERT_NO_FATAL_FAILURE(SaveIn(dir, "Morlanta.INI", "new"));
    EXPECT_FALSE(dir.Exists(stale));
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

// A run killed while another program read its named copy leaves the copy's
// directory behind; the next named copy removes it once its process is gone.
// A live run's directory, a link, another user's directory and other names
// stay.
TEST(PosixNamedCopy, DirectoriesOfRunsThatAreGoneGoWithTheNextCopy) {
    TempDir tmp, elsewhere;
    const TmpdirAs tmpdir(tmp.path());
    pid_t gone = -1;
    ASSERT_NO_FATAL_FAILURE(ForkAGonePid(gone));
    const std::string dead = "morlanta-" + std::to_string(gone) + "-Ab12Cd";
    const std::string live = "morlanta-" + std::to_string(getppid()) + "-Ef34Gh";
    const std::string link = "morlanta-" + std::to_string(gone) + "-Link00";
    const std::string foreign = "morlanta-" + std::to_string(gone) + "-Other0";
    tmp.Write(dead + "/stdin", "left by a killed run");
    tmp.Write(dead + "/stdin~", "the program's backup");
    tmp.Write(live + "/stdin", "in use");
    tmp.Write("morlanta-stream.Xy12Zw", "another name");
    const std::string target = elsewhere.Write("kept/file", "not ours to remove");
    ASSERT_EQ(symlink((elsewhere.path() + "/kept").c_str(), (tmp.path() + "/" + link).c_str()), 0);
    const bool root = geteuid() == 0;
    if (root) {
        tmp.Write(foreign + "/stdin", "another user's");
        ASSERT_EQ(chown((tmp.path() + "/" + foreign).c_str(), 65534, 65534), 0);
    }
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(PipeHolding("piped\n", reader));
    {
        PosixSystem s({});
        s.SetStandardInput(reader);
        FileHandle h = kNoFile;
        ASSERT_TRUE(s.OpenViewed("-", h));
        std::string path;
        ASSERT_TRUE(s.MakeNamedCopy(h, "stdin", path));
        EXPECT_EQ(path.rfind(tmp.path() + "/morlanta-" + std::to_string(getpid()) + "-", 0), 0u) << path;
        EXPECT_FALSE(tmp.Exists(dead + "/stdin~"));
        EXPECT_FALSE(tmp.Exists(dead));
        EXPECT_TRUE(tmp.Exists(live + "/stdin"));
        EXPECT_TRUE(tmp.Exists("morlanta-stream.Xy12Zw"));
        EXPECT_TRUE(std::filesystem::is_symlink(tmp.path() + "/" + link));
        EXPECT_EQ(elsewhere.Read("kept/file"), "not ours to remove");
        if (root) {
            EXPECT_TRUE(tmp.Exists(foreign + "/stdin"));
        }
        s.RemoveNamedCopy(path);
        s.Close(h);
    }
    close(reader);
}

// The temporaries of older versions (mkstemp's six characters after the
// stored file's name) are removed at the next save when they are this
// user's old regular files; the user's own files and fresh ones stay.
TEST(PosixSave, OldTemporariesOfOlderVersionsGoAtTheNextSave) {
    TempDir dir;
    const time_t hourAgo = time(nullptr) - 3600;
    const struct {
        const char* name;
        bool old;
        int kind;  // 0 a file, 1 a symbolic link, 2 a directory, 3 another owner's, 4 two links
        bool removed;
    } cases[] = {
        {"Morlanta.INI.Ab12Cd", true, 0, true},
        {"Morlanta.INI.xYzzy9", true, 0, true},
        {"Morlanta.INI.QWERTY", true, 0, true},
        {"Morlanta.INI.Fr3sh1", false, 0, false},  // a save of a live older run, maybe
        {"Morlanta.INI.backup", true, 0, false},   // a word: the user's
        {"Morlanta.INI.202401", true, 0, false},   // a date: the user's
        {"Morlanta.INI.Ab12C", true, 0, false},
        {"Morlanta.INI.Ab12Cde", true, 0, false},
        {"Morlanta.INI.Ab-2Cd", true, 0, false},
        {"Morlanta.HIS.Ab12Cd", true, 0, false},  // another stored file's: its own save
        {"morlanta.INI.Ab12Cd", true, 0, false},
        {"Morlanta.INI.Lnk12X", true, 1, false},
        {"Morlanta.INI.Dir12X", true, 2, false},
        {"Morlanta.INI.Own12X", true, 3, false},
        {"Morlanta.INI.Two12X", true, 4, false},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path() + "/" + c.name;
        if (c.kind == 1) {
            dir.Write("target", "t");
            ASSERT_EQ(symlink((dir.path() + "/target").c_str(), path.c_str()), 0);
        } else if (c.kind == 2) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        } else {
            dir.Write(c.name, "left");
        }
        if (c.kind == 3 && chown(path.c_str(), geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
            GTEST_SKIP() << "cannot give a file away (not root)";
        }
        if (c.kind == 4) {
            ASSERT_EQ(link(path.c_str(), (dir.path() + "/second link").c_str()), 0);
        }
        if (c.old) {
            timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveIn(dir, "Morlanta.INI", "new"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct stat st;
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

void Type(Session& s, const std::string& text) {
    for (unsigned char c : text) s.console().Key(static_cast<KeyWord>(c));
}

// Ctrl-N to a device keeps the old file with the reason shown; Ctrl-N to a
// kernel file views its copy.
TEST(PosixOpen, CtrlNRefusesADeviceAndViewsAKernelFile) {
    using namespace keys;
    Session s({"a.txt"});
    s.dir().Write("a.txt", "old file\n");
    s.viewer().settings.helpLanguage = kOn;
    s.Keys({CtrlN});
    Type(s, "/dev/null");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(11).find("Not a regular file"), std::string::npos) << c.Row(11); });
    s.Keys({Space, Esc});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(1, 0, 8), "old file");
        EXPECT_FALSE(s.viewer().file.spooled);
    });
    s.Keys({CtrlN, 0x0E7F});
    Type(s, "/proc/self/maps");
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
    Type(s, "secret.txt");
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
