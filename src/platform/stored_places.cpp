#include "platform/stored_places.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/posix_system.h"

namespace morlanta {

namespace {

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the system keeps what is its own; a user's files never go there.
constexpr const char* kSystemFolders[] = {
    "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/nix", "/opt",
    "/proc", "/run", "/sbin", "/snap", "/srv", "/sys", "/usr", "/var/cache", "/var/lib", "/var/opt",
};

// No one but the user (and root) can rename or replace what is in a folder
// that root or the user owns and that no group or other may write, or that
// is sticky (as /tmp is: each entry is then its owner's alone).
bool SafeAncestor(const struct stat& st) {
    const bool ownerTrusted = st.st_uid == 0 || st.st_uid == geteuid();
    const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return S_ISDIR(st.st_mode) && ownerTrusted && (!othersWrite || (st.st_mode & S_ISVTX) != 0);
}

// The largest process id Linux gives (PID_MAX_LIMIT on 64-bit systems).
constexpr unsigned long kMaxProcessId = 4194304;

// A decimal number without a leading zero, of at most maxDigits digits.
bool DecimalText(const std::string& s, size_t from, size_t to, size_t maxDigits, unsigned long& value) {
    if (from >= to || to - from > maxDigits || s[from] == '0') return false;
    value = 0;
    for (size_t i = from; i < to; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + static_cast<unsigned long>(s[i] - '0');
    }
    return true;
}

bool ProcessIdText(const std::string& s, size_t from, size_t to, pid_t& pid) {
    unsigned long value = 0;
    if (!DecimalText(s, from, to, 7, value) || value > kMaxProcessId) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

// The counter of a link in place (an unsigned of the writing run).
bool CounterText(const std::string& s, size_t from, size_t to) {
    unsigned long value = 0;
    return DecimalText(s, from, to, 10, value) && value <= 0xFFFFFFFFul;
}

// The six characters mkstemp puts in place of XXXXXX.
bool MkstempText(const std::string& s, size_t from, size_t to) {
    if (to - from != 6) return false;
    for (size_t i = from; i < to; ++i) {
        const char c = s[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The writer of a save temporary of targetName, when name is exactly one.
bool ParseSaveTemporary(const std::string& targetName, const std::string& name, pid_t& pid) {
    const std::string ours = targetName + ".morlanta-";
    if (StartsWith(name, ours)) {
        const size_t dash = name.find('-', ours.size());
        if (dash == std::string::npos || !ProcessIdText(name, ours.size(), dash, pid)) return false;
        return CounterText(name, dash + 1, name.size()) || MkstempText(name, dash + 1, name.size());
    }
    // An earlier version linked a nameless file in place as NAME.PID.N.new.
    const std::string dot = targetName + ".", tail = ".new";
    if (!StartsWith(name, dot) || name.size() < dot.size() + tail.size()) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const size_t end = name.size() - tail.size();
    const size_t middle = name.find('.', dot.size());
    if (middle == std::string::npos || middle >= end) return false;
    return ProcessIdText(name, dot.size(), middle, pid) && CounterText(name, middle + 1, end);
}

// A process of that id may be running: it is, or it cannot be told (another
// user's). In another PID namespace a live writer looks gone; the age below
// covers that.
bool MayBeRunning(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH; }

// No save of any version takes this long: a temporary untouched for longer is
// no live save's.
constexpr time_t kStaleSeconds = 10 * 60;

bool LeftBySave(const struct stat& st, time_t now) {
    const mode_t mode = st.st_mode & 07777;
    return S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 && (mode == 0600 || mode == 0644) &&
           now - st.st_mtime > kStaleSeconds;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool CanonicalPath(const std::string& path, std::string& canonical, int& error) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        error = errno;
        return false;
    }
    canonical = real;
    std::free(real);
    return true;
}

bool SystemFolder(const std::string& dir) {
    if (dir == "/") return true;
    for (const char* folder : kSystemFolders) {
        const std::string f = folder;
        if (dir == f || StartsWith(dir, f + "/")) return true;
    }
    return false;
}

bool SafeWay(const std::string& dir, uint16_t& error) {
    if (dir.empty() || dir[0] != '/') {
        error = kErrPathNotFound;
        return false;
    }
    // The folder is canonical, so a symbolic link on the way means it was
    // changed meanwhile.
    for (size_t end = 1;; end = dir.find('/', end + 1)) {
        const std::string part = end == std::string::npos ? dir : dir.substr(0, end);
        struct stat st;
        if (lstat(part.c_str(), &st) != 0) {
            error = PosixSystem::DosErrorOf(errno);
            return false;
        }
        if (!SafeAncestor(st)) {
            error = kErrNotPrivate;
            return false;
        }
        if (end == std::string::npos || end + 1 >= dir.size()) return true;
    }
}

bool PrivateFolder(const std::string& dir, FolderUse use, uint16_t& error) {
    if (dir.empty() || dir[0] != '/') {
        error = kErrPathNotFound;
        return false;
    }
    if (SystemFolder(dir)) {
        error = kErrAccessDenied;
        return false;
    }
    if (!SafeWay(FolderOf(dir), error)) return false;
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0) {
        error = PosixSystem::DosErrorOf(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = kErrNotPrivate;
        return false;
    }
    if (use == FolderUse::Write && (st.st_mode & S_IWUSR) == 0) {
        error = kErrAccessDenied;
        return false;
    }
    return true;
}

bool PathFits(const std::string& path) {
    if (path.size() >= PATH_MAX) return false;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
        if (slash - start > NAME_MAX) return false;
        start = slash + 1;
    }
    return path.size() - start <= NAME_MAX;
}

bool ResolveStoredFile(const std::string& path, StoredPlace& place, int& error) {
    if (!PathFits(path)) {
        error = ENAMETOOLONG;
        return false;
    }
    if (!CanonicalPath(FolderOf(path), place.folder, error)) return false;
    constexpr int kMaxLinks = 40;  // as the kernel follows
    std::string p = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) {
            if (errno == ENOENT) break;  // not there yet: written under this name
            error = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinks) {
            error = ELOOP;
            return false;
        }
        char target[PATH_MAX];
        const ssize_t n = readlink(p.c_str(), target, sizeof target);
        if (n < 0 || n >= static_cast<ssize_t>(sizeof target)) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string to(target, static_cast<size_t>(n));
        p = !to.empty() && to[0] == '/' ? to : FolderOf(p) + "/" + to;
        if (!PathFits(p)) {
            error = ENAMETOOLONG;
            return false;
        }
    }
    std::string folder;
    if (!CanonicalPath(FolderOf(p), folder, error)) return false;
    const std::string base = BaseOf(p);
    if (base.empty() || base == "." || base == "..") {
        error = EISDIR;
        return false;
    }
    place.file = (folder == "/" ? std::string() : folder) + "/" + base;
    return true;
}

std::string SaveTemporaryName(const std::string& target, const std::string& tail) {
    return target + ".morlanta-" + std::to_string(getpid()) + "-" + tail;
}

bool SaveTemporaryOf(const std::string& targetName, const std::string& name) {
    pid_t pid = 0;
    return ParseSaveTemporary(targetName, name, pid);
}

void RemoveStaleTemporaries(const std::string& target) {
    const std::string base = BaseOf(target);
    const int dfd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* d = fdopendir(dfd);
    if (d == nullptr) {
        close(dfd);
        return;
    }
    const time_t now = time(nullptr);
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        pid_t pid = 0;
        if (!ParseSaveTemporary(base, name, pid) || MayBeRunning(pid)) continue;
        struct stat st;
        if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !LeftBySave(st, now)) continue;
        unlinkat(dfd, name.c_str(), 0);
    }
    closedir(d);
}

}  // namespace morlanta
