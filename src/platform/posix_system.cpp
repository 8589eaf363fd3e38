#include "platform/posix_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "platform/stored_places.h"
#include "platform/copy_out.h"
#include "platform/stream_spool.h"

namespace morlanta {

namespace {

// The names under which a program finds its own standard input.
bool NamesStandardInput(const std::string& path) {
    return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

}  // namespace

PosixSystem::PosixSystem(std::vector<std::string> args) : args_(std::move(args)), tail_(BuildCommandTail(args_)) {}

std::string PosixSystem::BuildCommandTail(const std::vector<std::string>& args) {
    std::string tail;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (!tail.empty()) tail.push_back(' ');
        bool quote = args[i].find(' ') != std::string::npos && args[i].find('"') == std::string::npos;
        if (quote) tail.push_back('"');
        tail += args[i];
        if (quote) tail.push_back('"');
    }
    // DOS puts a blank before the first argument.
    if (!tail.empty()) tail.insert(tail.begin(), ' ');
    return tail;
}

void PosixSystem::CommandTail(uint8_t& length, uint8_t (&tail)[127]) {
    std::memset(tail, 0, sizeof tail);
    // A tail that does not fit leaves no CR in the 127 bytes, which the
    // parser reports as a bad command line rather than cutting a name short.
    size_t n = tail_.size() < 127 ? tail_.size() : 127;
    std::memcpy(tail, tail_.data(), n);
    if (tail_.size() < 127) tail[n] = '\r';
    length = static_cast<uint8_t>(tail_.size() < 127 ? tail_.size() : 127);
}

bool PosixSystem::ExecutablePath(std::string& path) {
    char buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return false;
    path.assign(buf, static_cast<size_t>(n));
    return true;
}

bool PosixSystem::CurrentDrive(uint8_t& drive) {
    drive = 0;
    return true;
}

bool PosixSystem::CurrentDirectory(std::string& dir) {
    char buf[PATH_MAX + 1];
    if (getcwd(buf, sizeof buf) == nullptr) {
        SetErrno(errno);
        return false;
    }
    dir = buf;
    return true;
}

bool PosixSystem::RussianLocale() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0) continue;
        return (value[0] == 'r' || value[0] == 'R') && (value[1] == 'u' || value[1] == 'U') &&
               (value[2] == 0 || value[2] == '_' || value[2] == '.' || value[2] == '@');
    }
    return false;
}

bool PosixSystem::CountryInfo(uint16_t& country) {
    country = RussianLocale() ? 7 : 1;
    return true;
}

bool PosixSystem::ActiveCodePage(uint16_t& codePage) {
    codePage = RussianLocale() ? 866 : 437;
    return true;
}

bool PosixSystem::ShortName(const std::string& longName, std::string& shortName) {
    // Names have no short form here: an existing name stands for itself.
    struct stat st;
    if (stat(longName.c_str(), &st) != 0) {
        SetErrno(errno);
        return false;
    }
    shortName = longName;
    return true;
}

bool PosixSystem::LongName(const std::string& path, std::string& longPath) {
    // Standard input as the program found it has no path; its names lead
    // to the terminal the keys come from instead.
    if (standardInput_ >= 0 && NamesStandardInput(path)) {
        SetError(kErrFileNotFound);
        return false;
    }
    char buf[PATH_MAX + 1];
    if (realpath(path.c_str(), buf) == nullptr) {
        SetErrno(errno);
        return false;
    }
    longPath = buf;
    return true;
}

uint16_t PosixSystem::DosErrorOf(int err) {
    switch (err) {
        case 0: return kErrNone;
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case ENAMETOOLONG: return kErrPathNotFound;
        case ELOOP: return kErrPathNotFound;
        case EMFILE: case ENFILE: return kErrTooManyOpenFiles;
        case EACCES: case EPERM: return kErrAccessDenied;
        case EISDIR: return kErrIsDirectory;
        case EBADF: return kErrInvalidHandle;
        case ENOMEM: return kErrNotEnoughMemory;
        case EINVAL: return kErrInvalidData;
        case EROFS: return kErrWriteProtected;
        case EFBIG: case EOVERFLOW: return kErrFileTooLarge;
        case ENOSPC: case EDQUOT: return kErrDiskFull;
        case EBUSY: case ETXTBSY: return kErrSharingViolation;
        case EIO: return kErrReadFault;
        case ENOEXEC: return kErrFormatInvalid;
        default: return kErrGeneralFailure;
    }
}

namespace {

// An open that never waits: a FIFO without a writer, a device that blocks
// in its open. The flag is dropped again once the file's type is known.
int OpenWithoutWaiting(const std::string& path, int& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) error = errno;
    return fd;
}

// The reason of a failed open. A socket (and a device without a driver)
// cannot be opened at all: its ENXIO or ENODEV says nothing of the cause,
// which is the kind of file the name leads to.
uint16_t OpenFailure(const std::string& path, int error) {
    struct stat st;
    if ((error == ENXIO || error == ENODEV) && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? kErrIsDirectory : kErrNotRegularFile;
    return PosixSystem::DosErrorOf(error);
}

void DropNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK); }

// A regular file whose size reads as 0 though a read gives bytes: the
// kernel's files under /proc and /sys.
bool ZeroSizedWithContent(int fd) {
    char c;
    return pread(fd, &c, 1, 0) == 1;
}

}  // namespace

bool PosixSystem::OpenRead(const std::string& path, FileHandle& handle) {
    int err = 0;
    int fd = OpenWithoutWaiting(path, err);
    if (fd < 0) {
        SetError(OpenFailure(path, err));
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        SetErrno(errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        SetError(kErrIsDirectory);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(kErrNotRegularFile);
        ::close(fd);
        return false;
    }
    DropNonBlocking(fd);
    handle = fd;
    return true;
}

bool PosixSystem::Spool(int source, int kind, const std::string& shownName, SpoolWatcher* watcher,
                        FileHandle& handle) {
    SpoolResult r = SpoolStream(source, static_cast<SpoolSource>(kind), shownName.c_str(), watcher);
    if (r.fd < 0) {
        if (r.gaveUp) SetError(kErrNoWriter);
        else SetErrno(r.error);
        return false;
    }
    spooled_.insert(r.fd);
    if (r.cutShortBy != 0) cutShort_[r.fd] = DosErrorOf(r.cutShortBy);
    handle = r.fd;
    return true;
}

namespace {

// An anonymous pipe (reached through /dev/fd or /proc/self/fd, as a shell's
// <(cmd) gives it) rather than a FIFO with a name: no writer can come once
// the one it had is gone.
bool AnonymousPipe(int fd) {
    constexpr decltype(statfs::f_type) kPipeFsMagic = 0x50495045;
    struct statfs fs;
    return fstatfs(fd, &fs) == 0 && fs.f_type == kPipeFsMagic;
}

bool IsNullDevice(const struct stat& st) {
    struct stat null;
    return S_ISCHR(st.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && st.st_rdev == null.st_rdev;
}

}  // namespace

PosixSystem::ViewedSource PosixSystem::OpenSource(const std::string& path, int& fd) {
    fd = -1;
    // After the keys were given the terminal, /dev/stdin would name the
    // terminal: each name of standard input means the one the program found.
    const bool standardInput = path == "-" || (NamesStandardInput(path) && standardInput_ >= 0);
    if (standardInput) {
        // Standard input as the program found it; the terminal is no file.
        if (standardInput_ < 0) {
            SetError(kErrNotRegularFile);
            return ViewedSource::Refused;
        }
        fd = fcntl(standardInput_, F_DUPFD_CLOEXEC, 3);
    } else {
        int err = 0;
        fd = OpenWithoutWaiting(path, err);
        if (fd < 0) {
            SetError(OpenFailure(path, err));
            return ViewedSource::Refused;
        }
    }
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        SetErrno(errno);
        if (fd >= 0) ::close(fd);
        fd = -1;
        return ViewedSource::Refused;
    }
    ViewedSource source = ViewedSource::Refused;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        // A FIFO opened by name may have no writer yet; a pipe has one, or
        // had one and is at its end.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        const bool named = !standardInput && S_ISFIFO(st.st_mode) && !AnonymousPipe(fd);
        source = named ? ViewedSource::Fifo : ViewedSource::Pipe;
    } else if (S_ISREG(st.st_mode) && st.st_size == 0 && ZeroSizedWithContent(fd)) {
        DropNonBlocking(fd);
        source = ViewedSource::Unsized;
    } else if (standardInput && IsNullDevice(st)) {
        // "< /dev/null": no text at all.
        DropNonBlocking(fd);
        source = ViewedSource::Unsized;
    } else if (S_ISREG(st.st_mode) && standardInput) {
        // Standard input redirected from a file: the file itself, whole.
        lseek(fd, 0, SEEK_SET);
        return ViewedSource::RedirectedFile;
    } else if (standardInput) {
        SetError(S_ISDIR(st.st_mode) ? kErrIsDirectory : kErrNotRegularFile);
    } else {
        source = ViewedSource::ByName;
    }
    if (source == ViewedSource::Refused || source == ViewedSource::ByName) {
        ::close(fd);
        fd = -1;
    }
    return source;
}

bool PosixSystem::OpenViewed(const std::string& path, FileHandle& handle, SpoolWatcher* watcher) {
    int fd = -1;
    const ViewedSource source = OpenSource(path, fd);
    const std::string shown = path == "-" ? "stdin" : path;
    bool ok = false;
    switch (source) {
        case ViewedSource::Refused: return false;
        case ViewedSource::ByName: return OpenRead(path, handle);
        case ViewedSource::RedirectedFile:
            standardInputs_.insert(fd);
            handle = fd;
            return true;
        case ViewedSource::Pipe: ok = Spool(fd, static_cast<int>(SpoolSource::Pipe), shown, watcher, handle); break;
        case ViewedSource::Fifo: ok = Spool(fd, static_cast<int>(SpoolSource::Fifo), shown, watcher, handle); break;
        case ViewedSource::Unsized:
            ok = Spool(fd, static_cast<int>(SpoolSource::Regular), shown, watcher, handle);
            break;
    }
    ::close(fd);
    return ok;
}

bool PosixSystem::OutputIsTerminal() { return isatty(outputFd_) != 0; }

CopyOutcome PosixSystem::CopyToOutput(const std::string& path) {
    int fd = -1;
    const ViewedSource source = OpenSource(path, fd);
    if (source == ViewedSource::Refused) return CopyOutcome{CopyEnd::NotOpened, 0};
    if (source == ViewedSource::ByName) {
        FileHandle h = kNoFile;
        if (!OpenRead(path, h)) return CopyOutcome{CopyEnd::NotOpened, 0};
        fd = h;
    }
    const CopySource kind = source == ViewedSource::Fifo   ? CopySource::Fifo
                            : source == ViewedSource::Pipe ? CopySource::Pipe
                                                           : CopySource::File;
    CopyOutcome outcome = CopyToEnd(fd, kind, outputFd_);
    ::close(fd);
    return outcome;
}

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

PosixSystem::~PosixSystem() {
    for (const auto& copy : namedCopies_) ::close(copy.second);
}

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
    bool ok = spooled_.count(handle) != 0 &&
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

namespace {

// Gives a nameless file (O_TMPFILE) the target's name: a link under a unique
// name beside it, then the rename over the target, so that the target is
// always either the old file or the whole new one.
bool LinkInPlace(int fd, const std::string& target, int& error) {
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = SaveTemporaryName(target, std::to_string(++counter));
        if (linkat(AT_FDCWD, procPath, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            error = errno;
            return false;
        }
        if (rename(temp.c_str(), target.c_str()) != 0) {
            error = errno;
            unlink(temp.c_str());
            return false;
        }
        return true;
    }
    error = EEXIST;
    return false;
}

}  // namespace

namespace {

// The folder of a stored file, the way to it and the file itself as open:
// a regular file of this user that no group or other may write.
uint16_t StoredFileProblem(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return PosixSystem::DosErrorOf(errno);
    if (S_ISDIR(st.st_mode)) return kErrIsDirectory;
    if (!S_ISREG(st.st_mode)) return kErrNotRegularFile;
    if (st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return kErrNotPrivate;
    return kErrNone;
}

uint16_t ErrorOfPath(int err) {
    if (err == ENAMETOOLONG) return kErrNameTooLong;
    return PosixSystem::DosErrorOf(err);
}

}  // namespace

bool PosixSystem::OpenStored(const std::string& path, FileHandle& handle) {
    StoredPlace place;
    int err = 0;
    if (!ResolveStoredFile(path, place, err)) {
        SetError(ErrorOfPath(err));
        return false;
    }
    uint16_t code = kErrNone;
    if (!PrivateFolder(place.folder, FolderUse::Read, code) ||
        !PrivateFolder(FolderOf(place.file), FolderUse::Read, code)) {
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
    int err = 0;
    if (!ResolveStoredFile(path, place, err)) return false;
    uint16_t code = kErrNone;
    if (!PrivateFolder(place.folder, FolderUse::Read, code) ||
        !PrivateFolder(FolderOf(place.file), FolderUse::Read, code)) {
        return false;
    }
    struct stat st;
    return lstat(place.file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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

bool PosixSystem::EnvironmentValue(const char* name, std::string& value) {
    const char* text = std::getenv(name);
    if (text == nullptr) return false;
    value = text;
    return true;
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

namespace {

// Reads until `count` bytes came or the end: readSome(done) reads the next
// piece after the `done` bytes already there (0 at the end); a call cut
// short by a signal is made again. False, with errno as the failed call left
// it, on an error.
template <typename ReadSome>
bool ReadUntilFull(ReadSome readSome, uint32_t count, uint32_t& got) {
    got = 0;
    while (got < count) {
        ssize_t n = readSome(got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<uint32_t>(n);
    }
    return true;
}

}  // namespace

bool PosixSystem::Read(FileHandle handle, void* buffer, uint32_t count, uint32_t& got) {
    auto* p = static_cast<uint8_t*>(buffer);
    if (ReadUntilFull([&](uint32_t done) { return ::read(handle, p + done, count - done); }, count, got)) return true;
    SetErrno(errno);
    return false;
}

bool PosixSystem::ReadAt(FileHandle handle, FilePos offset, void* buffer, uint32_t count, uint32_t& got) {
    auto* p = static_cast<uint8_t*>(buffer);
    auto readSome = [&](uint32_t done) -> ssize_t {
        // Past the largest offset pread takes, the file ends.
        if (offset + done > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return 0;
        return ::pread(handle, p + done, count - done, static_cast<off_t>(offset + done));
    };
    if (ReadUntilFull(readSome, count, got)) return true;
    SetErrno(errno);
    return false;
}

bool PosixSystem::Write(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) {
    written = 0;
    const auto* p = static_cast<const uint8_t*>(buffer);
    while (written < count) {
        ssize_t n = ::write(handle, p + written, count - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetErrno(errno);
            MarkWriteFailed(handle);
            return false;
        }
        written += static_cast<uint32_t>(n);
    }
    return true;
}

void PosixSystem::MarkWriteFailed(FileHandle handle) {
    auto it = created_.find(handle);
    if (it != created_.end()) it->second.failed = true;
}

bool PosixSystem::Seek(FileHandle handle, SeekOrigin origin, int64_t offset, FilePos& position) {
    int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    off_t at = lseek(handle, static_cast<off_t>(offset), whence);
    if (at < 0) {
        SetErrno(errno);
        return false;
    }
    position = static_cast<FilePos>(at);
    return true;
}

bool PosixSystem::FileSize(FileHandle handle, FilePos& size) {
    struct stat st;
    if (fstat(handle, &st) != 0) {
        SetErrno(errno);
        return false;
    }
    size = static_cast<FilePos>(st.st_size);
    return true;
}

bool PosixSystem::Close(FileHandle handle) {
    spooled_.erase(handle);
    cutShort_.erase(handle);
    standardInputs_.erase(handle);
    auto it = created_.find(handle);
    if (it == created_.end()) {
        if (::close(handle) != 0) {
            SetErrno(errno);
            return false;
        }
        return true;
    }
    // A created file replaces its target only when every write succeeded and
    // the data reached the disk: a crash or a full disk keeps the old file.
    PendingFile pending = it->second;
    created_.erase(it);
    bool ok = !pending.failed;
    if (ok && fsync(handle) != 0) {
        SetErrno(errno);
        ok = false;
    }
    if (pending.temp.empty()) {
        int error = 0;
        if (ok && !LinkInPlace(handle, pending.target, error)) {
            SetErrno(error);
            ok = false;
        }
        if (::close(handle) != 0 && ok) {
            SetErrno(errno);
            ok = false;
        }
        return ok;
    }
    if (::close(handle) != 0 && ok) {
        SetErrno(errno);
        ok = false;
    }
    if (ok && rename(pending.temp.c_str(), pending.target.c_str()) != 0) {
        SetErrno(errno);
        ok = false;
    }
    if (!ok) unlink(pending.temp.c_str());
    return ok;
}

bool PosixSystem::CreateTruncated(const std::string& path, FileHandle& handle) {
    // A symbolic link planted under the name is refused rather than
    // followed, so that the file it points to is never emptied. The open
    // never waits (a FIFO without a reader would hold it for good) and
    // empties nothing: only once the file is known to be a regular one is
    // it emptied.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int err = errno;
        // ENXIO: a FIFO nobody reads, a socket, a device without its unit;
        // ELOOP: the symbolic link refused.
        struct stat st;
        if ((err == ENXIO || err == ELOOP) && lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            SetError(kErrNotRegularFile);
        else
            SetErrno(err);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        const int err = errno;
        if (fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) SetError(kErrNotRegularFile);
        else SetErrno(err);
        ::close(fd);
        return false;
    }
    DropNonBlocking(fd);
    handle = fd;
    return true;
}

bool PosixSystem::CanExecute(const std::string& path) {
    struct stat st;
    if (path.empty()) {
        SetError(kErrFileNotFound);
        return false;
    }
    if (stat(path.c_str(), &st) != 0) {
        SetErrno(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        SetError(kErrIsDirectory);
        return false;
    }
    if (!S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) {
        SetError(kErrAccessDenied);
        return false;
    }
    return true;
}

namespace {

// The signals a terminal sends to its whole foreground group: while the
// program runs they are its business, so the viewer ignores Ctrl-C and
// Ctrl-\ and stops along with it on Ctrl-Z (the shell sees the viewer stop
// and can continue both), as system(3) does.
struct ProgramSignals {
    struct sigaction oldInt {}, oldQuit {}, oldStop {};

    void Enter() {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = SIG_IGN;
        sigaction(SIGINT, &sa, &oldInt);
        sigaction(SIGQUIT, &sa, &oldQuit);
        sa.sa_handler = SIG_DFL;
        sigaction(SIGTSTP, &sa, &oldStop);
    }
    void Leave() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        sigaction(SIGTSTP, &oldStop, nullptr);
    }
};

// In the child between fork and exec: only async-signal-safe calls. The
// locks of the named copies that are out (see RemoveStaleCopyDirectories)
// are handed to the program: the lock then lasts as long as the program (or
// anything it started that kept it), so that a copy still being read after
// the viewer was killed is not taken for a leftover by the next run.
[[noreturn]] void ExecChild(const char* path, char* const* argv, int reportFd, const int* locks, size_t lockCount) {
    for (size_t i = 0; i < lockCount; ++i) fcntl(locks[i], F_SETFD, 0);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGXFSZ}) sigaction(sig, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(path, argv);
    int err = errno;
    ssize_t w = write(reportFd, &err, sizeof err);
    (void)w;
    _exit(127);
}

}  // namespace

ProgramRun PosixSystem::Execute(const std::string& path, const std::vector<std::string>& args) {
    ProgramRun run;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec) and the parent reads nothing.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        run.error = errno;
        SetErrno(run.error);
        return run;
    }
    std::vector<int> locks;
    locks.reserve(namedCopies_.size());
    for (const auto& copy : namedCopies_) locks.push_back(copy.second);
    ProgramSignals signals;
    signals.Enter();
    pid_t pid = fork();
    if (pid < 0) {
        run.error = errno;
        signals.Leave();
        ::close(report[0]);
        ::close(report[1]);
        SetErrno(run.error);
        return run;
    }
    if (pid == 0) ExecChild(path.c_str(), argv.data(), report[1], locks.data(), locks.size());
    ::close(report[1]);
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    signals.Leave();
    if (got == static_cast<ssize_t>(sizeof childError)) {
        run.error = childError;
        SetErrno(childError);
        return run;
    }
    run.started = true;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

void PosixSystem::ExitToDos(uint8_t code) {
    if (exitHook_) exitHook_();
    std::fflush(stdout);
    std::exit(code);
}

}  // namespace morlanta
