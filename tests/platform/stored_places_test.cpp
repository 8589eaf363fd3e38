// The places of the stored files on a real file system: which folders and
// files are trusted (only the user can change them), a symbolic link written
// through to the file it names, a path too long refused before any folder is
// made, and the lock two runs share.
#include "platform/stored_places.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/posix_system.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

constexpr uid_t kNobody = 65534;

std::string Real(const std::string& path) { return RealDir(path); }

void MakeFolder(const std::string& path, mode_t mode) {
    std::filesystem::create_directories(path);
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// The folders a stored file may be in, and the way to them.
TEST(PrivateFolder, OnlyWhatNoOneElseCanChange) {
    TempDir dir;
    const std::string root = Real(dir.path());
    const struct {
        const char* name;
        mode_t mode;      // of the folder itself
        mode_t aboveMode; // of the folder above it (the test's own folder: 0700)
        bool read, write;
        uint16_t error;
    } cases[] = {
        {"own0700", 0700, 0700, true, true, 0},
        {"own0755", 0755, 0700, true, true, 0},
        {"groupWrites", 0775, 0700, false, false, kErrNotPrivate},
        {"othersWrite", 0757, 0700, false, false, kErrNotPrivate},
        {"stickyShared", 01777, 0700, false, false, kErrNotPrivate},  // others can still add files
        {"readOnly", 0555, 0700, true, false, kErrAccessDenied},      // its owner made it so, root too
        {"belowShared/own", 0700, 0777, false, false, kErrNotPrivate},  // the way can be changed
        {"belowSticky/own", 0700, 01777, true, true, 0},                // as below /tmp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = root + "/" + c.name;
        ASSERT_NO_FATAL_FAILURE(MakeFolder(path, c.mode));
        if (c.aboveMode != 0700) {
            ASSERT_EQ(chmod(std::filesystem::path(path).parent_path().c_str(), c.aboveMode), 0);
        }
        uint16_t error = 0;
        EXPECT_EQ(PrivateFolder(path, FolderUse::Read, error), c.read);
        error = 0;
        EXPECT_EQ(PrivateFolder(path, FolderUse::Write, error), c.write);
        if (!c.write) {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(PrivateFolder, NeverAFolderOfTheSystemOrAnotherUsers) {
    for (const char* system : {"/", "/usr/bin", "/usr/local/bin", "/bin", "/etc", "/opt", "/opt/tool", "/var/lib/x"}) {
        SCOPED_TRACE(system);
        EXPECT_TRUE(SystemFolder(system));
    }
    for (const char* mine : {"/home/u/bin", "/root/bin", "/tmp/x", "/usrdata", "/optx", "/var/tmp/x"}) {
        SCOPED_TRACE(mine);
        EXPECT_FALSE(SystemFolder(mine));
    }
    uint16_t error = 0;
    EXPECT_FALSE(PrivateFolder("/usr/bin", FolderUse::Read, error));
    EXPECT_EQ(error, kErrAccessDenied);
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    TempDir dir;
    const std::string theirs = Real(dir.path()) + "/theirs";
    ASSERT_NO_FATAL_FAILURE(MakeFolder(theirs, 0755));
    ASSERT_EQ(chown(theirs.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    EXPECT_FALSE(PrivateFolder(theirs, FolderUse::Read, error));
    EXPECT_EQ(error, kErrNotPrivate);
}

// A stored file is read only when the user owns it and no one else may
// write it, in a folder only the user can change; a symbolic link is
// followed, and its target must pass the same test.
TEST(OpenStored, ReadsOnlyFilesOnlyTheUserCanChange) {
    TempDir dir;
    const std::string root = Real(dir.path());
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/mine", 0700));
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/shared", 01777));
    const struct {
        const char* name;
        mode_t mode;
        bool opens;
        uint16_t error;
    } files[] = {
        {"mine/good", 0644, true, 0},
        {"mine/private", 0600, true, 0},
        {"mine/groupWrites", 0664, false, kErrNotPrivate},
        {"mine/othersWrite", 0646, false, kErrNotPrivate},
        {"shared/planted", 0644, false, kErrNotPrivate},  // the folder lets others put it there
    };
    PosixSystem s({});
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.Write(f.name, "stored");
        ASSERT_EQ(chmod(path.c_str(), f.mode), 0);
        FileHandle h = kNoFile;
        EXPECT_EQ(s.OpenStored(path, h), f.opens);
        if (f.opens) {
            s.Close(h);
        } else {
            EXPECT_EQ(s.ExtendedError(), f.error);
        }
    }
    ASSERT_EQ(symlink("good", (root + "/mine/link").c_str()), 0);
    ASSERT_EQ(symlink("../shared/planted", (root + "/mine/linkOut").c_str()), 0);
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenStored(root + "/mine/link", h));
    s.Close(h);
    EXPECT_FALSE(s.OpenStored(root + "/mine/linkOut", h));
    EXPECT_EQ(s.ExtendedError(), kErrNotPrivate);
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::string theirs = dir.Write("mine/theirs", "stored");
    ASSERT_EQ(chown(theirs.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    EXPECT_FALSE(s.OpenStored(theirs, h));
    EXPECT_EQ(s.ExtendedError(), kErrNotPrivate);
}

void SaveAs(PosixSystem& s, const std::string& path, const std::string& bytes) {
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.Create(path, h, FileAccess::Everyone)) << s.ExtendedError();
    uint32_t written = 0;
    ASSERT_TRUE(s.Write(h, bytes.data(), static_cast<uint32_t>(bytes.size()), written));
    ASSERT_TRUE(s.Close(h));
}

std::string Names(const std::string& folder) {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names += e.path().filename().string() + " ";
    return names;
}

// A symbolic link stays a link: the file it names gets the new bytes,
// written beside that file and renamed over it; a chain of links and a link
// to a file not made yet are followed the same way.
TEST(CreateStored, ASymbolicLinkIsWrittenThroughToItsTarget) {
    TempDir dir;
    const std::string root = Real(dir.path());
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/bin", 0755));
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/dotfiles", 0700));
    dir.Write("dotfiles/Morlanta.INI", "old");
    ASSERT_EQ(symlink("../dotfiles/Morlanta.INI", (root + "/bin/Morlanta.INI").c_str()), 0);
    ASSERT_EQ(symlink((root + "/bin/Morlanta.INI").c_str(), (root + "/bin/chain").c_str()), 0);
    ASSERT_EQ(symlink("../dotfiles/Morlanta.HIS", (root + "/bin/Morlanta.HIS").c_str()), 0);
    PosixSystem s({});
    ASSERT_NO_FATAL_FAILURE(SaveAs(s, root + "/bin/Morlanta.INI", "new"));
    EXPECT_EQ(dir.Read("dotfiles/Morlanta.INI"), "new");
    ASSERT_NO_FATAL_FAILURE(SaveAs(s, root + "/bin/chain", "newer"));
    EXPECT_EQ(dir.Read("dotfiles/Morlanta.INI"), "newer");
    ASSERT_NO_FATAL_FAILURE(SaveAs(s, root + "/bin/Morlanta.HIS", "history"));
    EXPECT_EQ(dir.Read("dotfiles/Morlanta.HIS"), "history");
    struct stat st;
    for (const char* link : {"/bin/Morlanta.INI", "/bin/chain", "/bin/Morlanta.HIS"}) {
        ASSERT_EQ(lstat((root + link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/dotfiles"), {}), 2) << Names(root + "/dotfiles");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/bin"), {}), 3) << Names(root + "/bin");
    FileHandle h = kNoFile;
    ASSERT_TRUE(s.OpenStored(root + "/bin/Morlanta.INI", h));
    s.Close(h);
}

// The link's own folder and the target's are both to be the user's alone:
// a link that leads into a folder others can write is not written through.
TEST(CreateStored, NotIntoAFolderOthersCanChange) {
    TempDir dir;
    const std::string root = Real(dir.path());
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/bin", 0755));
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/shared", 01777));
    ASSERT_EQ(symlink("../shared/Morlanta.INI", (root + "/bin/Morlanta.INI").c_str()), 0);
    PosixSystem s({});
    for (const std::string& path : {root + "/bin/Morlanta.INI", root + "/shared/Morlanta.HIS"}) {
        SCOPED_TRACE(path);
        FileHandle h = kNoFile;
        EXPECT_FALSE(s.Create(path, h, FileAccess::Everyone));
        EXPECT_EQ(s.ExtendedError(), kErrNotPrivate);
    }
    EXPECT_TRUE(std::filesystem::is_empty(root + "/shared"));
}

// A path longer than the system takes is refused whole before any folder
// of it is made: nothing is left behind; so is a name longer than a folder
// entry can be, and a way through a folder others can write.
TEST(MakeFolderFor, RefusesWhatCannotBeMadeBeforeMakingAnything) {
    TempDir dir;
    const std::string root = Real(dir.path());
    std::string deep = root + "/x";
    while (deep.size() < 5000) deep += "/" + std::string(200, 'd');
    std::string longName = root + "/y/" + std::string(NAME_MAX + 1, 'n');
    ASSERT_NO_FATAL_FAILURE(MakeFolder(root + "/shared", 0777));
    PosixSystem s({});
    EXPECT_FALSE(s.MakeFolderFor(deep + "/morlanta/Morlanta.INI"));
    EXPECT_EQ(s.ExtendedError(), kErrNameTooLong);
    EXPECT_FALSE(s.MakeFolderFor(longName + "/Morlanta.INI"));
    EXPECT_EQ(s.ExtendedError(), kErrNameTooLong);
    EXPECT_FALSE(s.MakeFolderFor(root + "/shared/config/morlanta/Morlanta.INI"));
    EXPECT_EQ(s.ExtendedError(), kErrNotPrivate);
    EXPECT_EQ(Names(root), "shared ");
    EXPECT_TRUE(std::filesystem::is_empty(root + "/shared"));

    ASSERT_TRUE(s.MakeFolderFor(root + "/config/morlanta/Morlanta.INI"));
    struct stat st;
    ASSERT_EQ(stat((root + "/config/morlanta").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(s.MakeFolderFor(root + "/config/morlanta/Morlanta.INI"));  // there already
}

// The lock is the folder's own (flock), held until it is given back, so that
// every run that locks the folder shares it.
TEST(LockFolder, HeldOnTheFolderUntilClosed) {
    TempDir dir;
    PosixSystem s({});
    FileHandle first = kNoFile;
    ASSERT_TRUE(s.LockFolder(dir.path(), first));
    const int probe = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);  // another open file of the folder
    ASSERT_TRUE(s.Close(first));
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0);
    close(probe);
}

}  // namespace
}  // namespace morlanta::test
