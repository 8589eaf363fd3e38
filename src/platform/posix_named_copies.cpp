// Named copies: a file of its own, in a locked directory of this run, for a
// program that cannot read a stream or the file behind standard input; and
// the clean-up of the copies that runs killed meanwhile left behind.
#include "platform/posix_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stream_spool.h"

namespace morlanta {

namespace {

// The named copy that is out, as a signal handler can remove it: the file's
// name in its directory (held open), and the directory's path.
char signalCopyName[NAME_MAX + 1];
char signalCopyDir[PATH_MAX + 1];
volatile sig_atomic_t signalCopyDirFd = -1;
volatile sig_atomic_t signalCopyOut = 0;

void ArmSignalCopy(const std::string& path, int dirFd) {
    signalCopyOut = 0;
    const size_t slash = path.rfind('/');
    if (path.size() > PATH_MAX || slash == std::string::npos || path.size() - slash - 1 > NAME_MAX) return;
    std::memcpy(signalCopyName, path.c_str() + slash + 1, path.size() - slash);
    std::memcpy(signalCopyDir, path.c_str(), slash);
    signalCopyDir[slash] = 0;
    signalCopyDirFd = dirFd;
    signalCopyOut = 1;
}

}  // namespace

void PosixSystem::RemoveNamedCopyOnSignal() {
    if (!signalCopyOut) return;
    signalCopyOut = 0;
    unlinkat(signalCopyDirFd, signalCopyName, 0);
    rmdir(signalCopyDir);
}

std::string PosixSystem::NamedCopyName(const std::string& shownName) {
    const size_t slash = shownName.rfind('/');
    const std::string base = slash == std::string::npos ? shownName : shownName.substr(slash + 1);
    if (base.empty() || base == "." || base == ".." || base == "-") return "stream";
    return base;
}

namespace {

// The directory of a named copy: "morlanta-", the process that made it, "-",
// then the six characters mkdtemp chose.
constexpr char kCopyDirectoryPrefix[] = "morlanta-";
constexpr size_t kMkdtempChars = 6;
// The most digits a process id has: the kernel allows at most 2^22.
constexpr size_t kMostPidDigits = 7;

bool AsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool AsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool PosixSystem::CopyDirectoryName(const std::string& name) {
    const size_t prefix = sizeof kCopyDirectoryPrefix - 1;
    if (name.compare(0, prefix, kCopyDirectoryPrefix) != 0) return false;
    size_t end = prefix;
    while (end < name.size() && AsciiDigit(name[end])) ++end;
    const size_t digits = end - prefix;
    if (digits == 0 || digits > kMostPidDigits || name[prefix] == '0') return false;
    if (end >= name.size() || name[end] != '-' || name.size() - end - 1 != kMkdtempChars) return false;
    for (size_t i = end + 1; i < name.size(); ++i)
        if (!AsciiDigit(name[i]) && !AsciiLetter(name[i])) return false;
    return true;
}

namespace {

// How a copy's directory is made: a real directory of this user that no one
// else may enter.
bool CopyDirectoryShape(int dirFd) {
    struct stat st;
    return fstat(dirFd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

// The names in a copy's directory, when all of them are this user's regular
// files: the copy and what the program made beside it (a backup, a swap
// file). A subdirectory, a link, a FIFO, a socket or a device is none of
// that: false, and the directory is left whole.
bool CopyDirectoryFiles(int dirFd, std::vector<std::string>& names) {
    names.clear();
    // A description of its own, so that reading it leaves dirFd as it was.
    const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return false;
    DIR* d = fdopendir(listFd);
    if (d == nullptr) {
        ::close(listFd);
        return false;
    }
    bool onlyFiles = true;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(d);
        if (e == nullptr) {
            onlyFiles = errno == 0;  // after a read error the rest is unknown
            break;
        }
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        struct stat st;
        if (fstatat(dirFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid()) {
            onlyFiles = false;
            break;
        }
        names.push_back(entry);
    }
    closedir(d);
    return onlyFiles;
}

// Takes away the copy's directory `name` in parentFd, open as dirFd, when it
// is still shaped as one and holds nothing but such files: its files are
// removed relative to dirFd, then the directory itself while parentFd's
// entry still is the directory that was checked. Anything else stays whole.
void RemoveCopyDirectory(int parentFd, const std::string& name, int dirFd) {
    std::vector<std::string> files;
    if (!CopyDirectoryShape(dirFd) || !CopyDirectoryFiles(dirFd, files)) return;
    for (const std::string& file : files) unlinkat(dirFd, file.c_str(), 0);
    struct stat opened, named;
    if (fstat(dirFd, &opened) == 0 && fstatat(parentFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

// The copy directories of runs that are over. A live run holds an exclusive
// flock on its directory (and so does the program it started, see
// Execute); whoever can take that lock at once knows that no run and no
// program of one is left to read it, in this PID namespace or any other.
void RemoveStaleCopyDirectories(const std::string& tmp) {
    DIR* d = opendir(tmp.c_str());
    if (d == nullptr) return;
    const int tmpFd = dirfd(d);
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (!PosixSystem::CopyDirectoryName(name)) continue;
        const int dirFd = openat(tmpFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (dirFd < 0) continue;
        if (CopyDirectoryShape(dirFd) && flock(dirFd, LOCK_EX | LOCK_NB) == 0) RemoveCopyDirectory(tmpFd, name, dirFd);
        ::close(dirFd);
    }
    closedir(d);
}

// Opens and locks the directory mkdtemp just made at dir. False when it is
// not there as made any more (a clean-up that took it for an empty leftover
// before the lock was on it): the caller makes another.
bool LockNewCopyDirectory(const std::string& dir, int& dirFd) {
    dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return false;
    // mkdtemp's 0700 less the umask: exactly 0700, as a clean-up checks.
    fchmod(dirFd, 0700);
    // A file system without locks (flock fails but for a lock taken) gives
    // a directory that no other run's clean-up can lock either: it stays.
    const bool taken = flock(dirFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat opened, named;
    if (!taken && CopyDirectoryShape(dirFd) && fstat(dirFd, &opened) == 0 &&
        lstat(dir.c_str(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        return true;
    ::close(dirFd);
    dirFd = -1;
    return false;
}

// Copies the bytes of fd from its start into out, leaving fd's position.
bool CopyBytes(int fd, int out, int& error) {
    static char buf[65536];
    for (off_t at = 0;;) {
        ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                error = errno;
                return false;
            }
            done += w;
        }
        at += n;
    }
}

// A new directory for a named copy, locked: see RemoveStaleCopyDirectories.
bool MakeCopyDirectory(const std::string& tmp, std::string& dir, int& dirFd, int& error) {
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        dir = tmp + "/" + kCopyDirectoryPrefix + std::to_string(getpid()) + "-XXXXXX";
        if (mkdtemp(dir.data()) == nullptr) {
            error = errno;
            return false;
        }
        if (LockNewCopyDirectory(dir, dirFd)) return true;
        error = errno;
    }
    if (error == 0) error = EEXIST;
    return false;
}

}  // namespace

bool PosixSystem::MakeNamedCopy(FileHandle handle, const std::string& shownName, std::string& path) {
    const std::string tmp = TemporaryDirectory();
    RemoveStaleCopyDirectories(tmp);
    std::string dir;
    int dirFd = -1, error = 0;
    if (!MakeCopyDirectory(tmp, dir, dirFd, error)) {
        SetErrno(error);
        return false;
    }
    const std::string copyName = NamedCopyName(shownName);
    const std::string name = dir + "/" + copyName;
    // A copy of a stream is the program's own nameless file: it is given the
    // name itself. Anything else (standard input redirected from the user's
    // file) is copied, so that the program never writes into the original.
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", handle);
    bool ok = spools_.count(handle) != 0 &&
              linkat(AT_FDCWD, procPath, dirFd, copyName.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (!ok) {
        int out = openat(dirFd, copyName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) error = errno;
        ok = out >= 0 && CopyBytes(handle, out, error);
        if (out >= 0 && ::close(out) != 0 && ok) {
            error = errno;
            ok = false;
        }
    }
    if (!ok) {
        unlinkat(dirFd, copyName.c_str(), 0);
        rmdir(dir.c_str());
        ::close(dirFd);
        SetErrno(error);
        return false;
    }
    path = name;
    namedCopies_[path] = dirFd;
    ArmSignalCopy(path, dirFd);
    return true;
}

void PosixSystem::RemoveNamedCopy(const std::string& path) {
    // Only what MakeNamedCopy made is ever removed here.
    const auto copy = namedCopies_.find(path);
    if (copy == namedCopies_.end()) return;
    const int dirFd = copy->second;
    namedCopies_.erase(copy);
    if (signalCopyOut && signalCopyDirFd == dirFd) signalCopyOut = 0;
    const size_t slash = path.rfind('/');
    const size_t parentSlash = slash == std::string::npos || slash == 0 ? std::string::npos : path.rfind('/', slash - 1);
    if (parentSlash != std::string::npos) {
        const std::string parent = parentSlash == 0 ? "/" : path.substr(0, parentSlash);
        const std::string name = path.substr(parentSlash + 1, slash - parentSlash - 1);
        const int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parentFd >= 0) {
            RemoveCopyDirectory(parentFd, name, dirFd);
            ::close(parentFd);
        }
    }
    ::close(dirFd);
}

}  // namespace morlanta
