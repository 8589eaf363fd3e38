// The stored files and their folders: read only where no one but the user
// can change them, written under a new name and put in place whole, their
// folders made private and locked while a run merges into them.
#include "platform/posix_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/posix_descriptor.h"
#include "platform/stored_places.h"

namespace morlanta {

namespace {

// The folder of a stored file, the way to it and the file itself as open:
// a regular file of this user that no group or other may write.
uint16_t StoredFileProblem(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return kErrIsDirectory;
    if (!S_ISREG(st.st_mode)) return kErrNotRegularFile;
    if (st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return kErrNotPrivate;
    return kErrNone;
}

uint16_t StoredFileProblem(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return PosixSystem::DosErrorOf(errno);
    return StoredFileProblem(st);
}

uint16_t ErrorOfPath(int err) {
    if (err == ENAMETOOLONG) return kErrNameTooLong;
    return PosixSystem::DosErrorOf(err);
}

// Where the stored file at path is, when its folder and the folder of the
// file a link names are the user's alone; else the reason, kErrNone never.
uint16_t TrustedPlace(const std::string& path, StoredPlace& place) {
    int err = 0;
    if (!ResolveStoredFile(path, place, err)) return ErrorOfPath(err);
    uint16_t code = kErrNone;
    if (!PrivateFolder(place.folder, FolderUse::Read, code) ||
        !PrivateFolder(FolderOf(place.file), FolderUse::Read, code)) {
        return code;
    }
    return kErrNone;
}

}  // namespace

bool PosixSystem::OpenStored(const std::string& path, FileHandle& handle) {
    StoredPlace place;
    uint16_t code = TrustedPlace(path, place);
    if (code != kErrNone) {
        SetError(code);
        return false;
    }
    // The name was resolved: a link put in its place since is not followed.
    const int fd = open(place.file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        SetErrno(errno);
        return false;
    }
    code = StoredFileProblem(fd);
    if (code != kErrNone) {
        SetError(code);
        ::close(fd);
        return false;
    }
    DropNonBlocking(fd);
    handle = fd;
    return true;
}

bool PosixSystem::StoredFileStands(const std::string& path) {
    StoredPlace place;
    if (TrustedPlace(path, place) != kErrNone) return false;
    struct stat st;
    return lstat(place.file.c_str(), &st) == 0 && StoredFileProblem(st) == kErrNone;
}

bool PosixSystem::Create(const std::string& path, FileHandle& handle, FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    // A symbolic link is written through: the new file is made in the folder
    // of the file it names and renamed over that file.
    StoredPlace place;
    int err = 0;
    if (!ResolveStoredFile(path, place, err)) {
        SetError(ErrorOfPath(err));
        return false;
    }
    const std::string& target = place.file;
    uint16_t code = kErrNone;
    if (!PrivateFolder(place.folder, FolderUse::Read, code) ||
        !PrivateFolder(FolderOf(target), FolderUse::Write, code)) {
        SetError(code);
        return false;
    }
    RemoveStaleTemporaries(target);
    // Written without a name: a run killed half-way leaves nothing behind.
    int fd = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
        fchmod(fd, mode);
        created_[fd] = PendingFile{target, std::string(), false};
        handle = fd;
        return true;
    }
    // A file system without nameless files: a unique name beside the target.
    std::string temp = SaveTemporaryName(target, "XXXXXX");
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    fd = mkstemp(name.data());
    if (fd < 0) {
        SetErrno(errno);
        return false;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fchmod(fd, mode);
    created_[fd] = PendingFile{target, std::string(name.data()), false};
    handle = fd;
    return true;
}

bool PosixSystem::PrivateDirectory(const std::string& dir) {
    std::string canonical;
    int err = 0;
    uint16_t code = kErrNone;
    return !dir.empty() && CanonicalPath(dir, canonical, err) && PrivateFolder(canonical, FolderUse::Write, code);
}

bool PosixSystem::MakeFolderFor(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        SetError(kErrPathNotFound);
        return false;
    }
    if (!PathFits(path)) {
        SetError(kErrNameTooLong);
        return false;
    }
    const std::string dir = FolderOf(path);
    // The deepest folder on the way that is there already.
    std::string there = dir;
    struct stat st;
    while (stat(there.c_str(), &st) != 0) {
        if (errno != ENOENT || there == "/") {
            SetErrno(errno);
            return false;
        }
        there = FolderOf(there);
    }
    std::string base;
    int err = 0;
    if (!CanonicalPath(there, base, err)) {
        SetErrno(err);
        return false;
    }
    std::string missing = dir.substr(there.size());
    if (!missing.empty() && missing[0] != '/') missing.insert(missing.begin(), '/');
    const std::string wanted = missing.empty() ? base : (base == "/" ? std::string() : base) + missing;
    uint16_t code = kErrNone;
    if (SystemFolder(wanted)) {
        SetError(kErrAccessDenied);
        return false;
    }
    if (missing.empty()) {
        if (PrivateFolder(base, FolderUse::Write, code)) return true;
        SetError(code);
        return false;
    }
    // Nothing is made below a folder that others can change.
    if (!SafeWay(base, code)) {
        SetError(code);
        return false;
    }
    // Each missing component in turn, from the one below base down.
    for (size_t slash = wanted.find('/', base == "/" ? 1 : base.size() + 1);; slash = wanted.find('/', slash + 1)) {
        const std::string part = wanted.substr(0, slash);
        if (part.size() > base.size() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            SetErrno(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    std::string made;
    if (!CanonicalPath(wanted, made, err)) {
        SetErrno(err);
        return false;
    }
    if (PrivateFolder(made, FolderUse::Write, code)) return true;
    SetError(code);
    return false;
}

bool PosixSystem::LockFolder(const std::string& dir, FileHandle& lock) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetErrno(errno);
        return false;
    }
    // A run holds the lock while it reads and writes a file of a kilobyte;
    // one that keeps it for seconds is stopped, and is not waited for.
    constexpr int kAttempts = 200;
    constexpr long kPauseNanoseconds = 10 * 1000 * 1000;
    int err = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock = fd;
            return true;
        }
        err = errno;
        if (err != EWOULDBLOCK && err != EINTR) break;
        struct timespec pause = {0, kPauseNanoseconds};
        nanosleep(&pause, nullptr);
    }
    ::close(fd);
    if (err == EWOULDBLOCK) SetError(kErrSharingViolation);
    else SetErrno(err);
    return false;
}

}  // namespace morlanta
