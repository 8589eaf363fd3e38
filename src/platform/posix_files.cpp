// The files of PosixSystem: the viewed file (a regular file, or a stream
// copied first), its names, the copy to standard output, the reads and writes
// of every descriptor, and the close that puts a written file in place of
// its target.
#include "platform/posix_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/copy_out.h"
#include "platform/posix_descriptor.h"
#include "platform/stored_places.h"
#include "platform/stream_spool.h"

namespace morlanta {

namespace {

// The names under which a program finds its own standard input.
bool NamesStandardInput(const std::string& path) {
    return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

}  // namespace

void DropNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK); }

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
                        FileHandle& handle, std::shared_ptr<CompressedInput> compressed) {
    uint64_t limit = kMaxSpoolBytes;
    std::string limitText;
    if (EnvironmentValue(kStreamLimitVariable, limitText) && !ParseStreamLimit(limitText, limit)) {
        ::close(source);
        SetError(kErrBadStreamLimit);
        return false;
    }
    SpoolResult r = SpoolStream(source, static_cast<SpoolSource>(kind), shownName.c_str(), limit, watcher,
                                std::move(compressed));
    if (r.spool.copy < 0) {
        if (r.gaveUp) SetError(kErrNoWriter);
        else SetErrno(r.error);
        return false;
    }
    handle = r.spool.copy;
    spools_[handle] = r.spool;
    return true;
}

uint16_t PosixSystem::CopyCutShort(FileHandle handle) {
    auto it = spools_.find(handle);
    if (it == spools_.end()) return kErrNone;
    switch (it->second.stop) {
        case SpoolStop::None: return kErrNone;
        case SpoolStop::Limit: return kErrStreamLimit;
        case SpoolStop::LowSpace: return kErrLowSpace;
        case SpoolStop::NoRoom: case SpoolStop::Failed: return DosErrorOf(it->second.error);
        case SpoolStop::Truncated: return kErrArchiveTruncated;
        case SpoolStop::Damaged: return kErrArchiveDamaged;
        case SpoolStop::OutOfMemory: return kErrArchiveMemory;
    }
    return kErrNone;
}

FilePos PosixSystem::CompressedFileSize(FileHandle handle) {
    auto it = spools_.find(handle);
    return it != spools_.end() && it->second.compressed ? it->second.compressed->fileBytes : 0;
}

bool PosixSystem::OpenPerhapsCompressed(const std::string& path, SpoolWatcher* watcher, FileHandle& handle) {
    if (!OpenRead(path, handle)) return false;
    uint8_t head[kCompressionMagicBytes];
    const ssize_t n = pread(handle, head, sizeof head, 0);
    const Compression kind = n > 0 ? CompressionOf(head, static_cast<size_t>(n)) : Compression::None;
    struct stat st;
    if (kind == Compression::None || fstat(handle, &st) != 0) return true;
    auto input = std::make_shared<CompressedInput>(kind);
    input->fileBytes = static_cast<uint64_t>(st.st_size);
    const int fd = fcntl(handle, F_DUPFD_CLOEXEC, 3);
    if (fd < 0 || !input->inflater.Ready()) {
        if (fd >= 0) ::close(fd);
        return true;  // no decoder to be had: the file as it is
    }
    FileHandle copy = kNoFile;
    if (!Spool(fd, static_cast<int>(SpoolSource::Compressed), path, watcher, copy, input)) return false;
    // Data that give no text at all (bytes that only look like a
    // signature) are the file itself.
    const StreamSpool& spool = spools_[copy];
    if (spool.bytes == 0 && spool.stop == SpoolStop::Damaged) {
        spools_.erase(copy);
        ::close(copy);
        return true;
    }
    ::close(handle);
    handle = copy;
    return true;
}

bool PosixSystem::StreamArriving(FileHandle handle) {
    auto it = spools_.find(handle);
    return it != spools_.end() && Arriving(it->second);
}

int PosixSystem::StreamDescriptor(FileHandle handle) {
    auto it = spools_.find(handle);
    return it == spools_.end() ? -1 : it->second.source;
}

StreamTake PosixSystem::TakeMoreOfStream(FileHandle handle) {
    auto it = spools_.find(handle);
    if (it == spools_.end() || !Arriving(it->second)) return StreamTake::Ended;
    switch (SpoolMore(it->second, kSpoolPieceBytes)) {
        case SpoolStep::Nothing: return StreamTake::Nothing;
        case SpoolStep::Grew: return StreamTake::Grew;
        case SpoolStep::Ended: return StreamTake::Ended;
    }
    return StreamTake::Ended;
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

bool PosixSystem::OpenViewed(const std::string& path, FileHandle& handle, SpoolWatcher* watcher,
                             CompressedFiles compressed) {
    int fd = -1;
    const ViewedSource source = OpenSource(path, fd);
    const std::string shown = path == "-" ? "stdin" : path;
    switch (source) {
        case ViewedSource::Refused: return false;
        case ViewedSource::ByName:
            if (compressed == CompressedFiles::AsBytes) return OpenRead(path, handle);
            return OpenPerhapsCompressed(path, watcher, handle);
        case ViewedSource::RedirectedFile:
            standardInputs_.insert(fd);
            handle = fd;
            return true;
        // The copy takes the stream over: it is closed when the stream ends.
        case ViewedSource::Pipe: return Spool(fd, static_cast<int>(SpoolSource::Pipe), shown, watcher, handle);
        case ViewedSource::Fifo: return Spool(fd, static_cast<int>(SpoolSource::Fifo), shown, watcher, handle);
        case ViewedSource::Unsized: return Spool(fd, static_cast<int>(SpoolSource::Regular), shown, watcher, handle);
    }
    return false;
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

bool PosixSystem::Close(FileHandle handle) {
    if (auto spool = spools_.find(handle); spool != spools_.end()) {
        EndStream(spool->second);
        spools_.erase(spool);
    }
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
    // it emptied. A file of another user, or one with other names (hard
    // links, which a directory others may write can hold to any file), is
    // not the viewer's to empty.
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
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid != geteuid() || st.st_nlink > 1)) {
        SetError(st.st_uid != geteuid() ? kErrNotPrivate : kErrOtherLinks);
        ::close(fd);
        return false;
    }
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

}  // namespace morlanta
