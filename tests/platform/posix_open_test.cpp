// Opens that never wait and check the file's type: what a stored file's open
// and the viewed file's open make of FIFOs, devices, directories, dangling
// links and kernel files whose size reads as 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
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
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int fd = open(fifo.c_str(), O_WRONLY);
        for (const char* piece : {"one\n", "two\n", "three\n"}) {
            if (write(fd, piece, std::strlen(piece)) < 0) _exit(1);
            usleep(100000);
        }
        _exit(0);
    }
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenViewed(fifo, h));
    EXPECT_EQ(ReadAll(s, h), "one\ntwo\nthree\n");
    s.Close(h);
    int status = 0;
    waitpid(writer, &status, 0);
}

TEST(PosixOpen, TheDashIsStandardInputAsTheProgramFoundIt) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    ASSERT_EQ(write(p[1], "from a pipe\n", 12), 12);
    close(p[1]);
    PosixSystem s({});
    FileHandle h = kNoFile;
    // With standard input a terminal (none kept), "-" names no file.
    EXPECT_FALSE(s.OpenViewed("-", h));
    EXPECT_EQ(s.ExtendedError(), kErrNotRegularFile);
    s.SetStandardInput(p[0]);
    ASSERT_TRUE(s.OpenViewed("-", h));
    EXPECT_TRUE(s.IsSpooled(h));
    EXPECT_EQ(ReadAll(s, h), "from a pipe\n");
    s.Close(h);
    close(p[0]);
}

TEST(PosixOpen, TheCopyHasNoNameInTheTemporaryDirectory) {
    TempDir dir;
    const char* old = std::getenv("TMPDIR");
    std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenViewed("/proc/self/status", h));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    struct stat st;
    ASSERT_EQ(fstat(h, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    s.Close(h);
    if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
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
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    int status = 0;
    waitpid(gone, &status, 0);
    const std::string stale = "Morlanta.INI.morlanta-" + std::to_string(gone) + "-Ab12Cd";
    const std::string live = "Morlanta.INI.morlanta-" + std::to_string(getppid()) + "-Ef34Gh";
    for (const std::string& name : {stale, live, std::string("Morlanta.INI.backup"), std::string("Morlanta.HIS.morlanta-1x")})
        dir.Write(name, "left");
    PosixSystem s({});
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.Create(dir.path() + "/Morlanta.INI", h, FileAccess::Everyone));
    uint32_t written = 0;
    ASSERT_TRUE(s.Write(h, "new", 3, written));
    ASSERT_TRUE(s.Close(h));
    EXPECT_FALSE(dir.Exists(stale));
    EXPECT_TRUE(dir.Exists(live));
    EXPECT_TRUE(dir.Exists("Morlanta.INI.backup"));
    EXPECT_TRUE(dir.Exists("Morlanta.HIS.morlanta-1x"));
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

}  // namespace
}  // namespace morlanta::test
