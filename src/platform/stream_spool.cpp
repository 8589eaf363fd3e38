#include "platform/stream_spool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp866.h"

namespace morlanta {

namespace {

constexpr int kProgressAfterMs = 500;
constexpr int kProgressEveryMs = 200;
constexpr int kPollMs = 100;
// How long a stream under way may take to give its first page before what
// came is shown all the same (a producer that writes little at a time).
constexpr int kFirstPageWaitMs = 200;
constexpr char kCtrlC = 0x03;

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A file with no name: O_TMPFILE, or where the file system lacks it, a
// unique name removed at once.
int AnonymousFile(int& error) {
    const std::string dir = TemporaryDirectory();
    int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string pattern = dir + "/morlanta-stream.XXXXXX";
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    unlink(pattern.c_str());
    fchmod(fd, 0600);
    return fd;
}

bool WriteAll(int fd, const char* data, size_t n, int& error) {
    while (n > 0) {
        ssize_t w = write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A write that failed because the copy can grow no further: a full disk or
// quota, or the file size limit.
bool NoRoomLeft(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Writes at the end of the copy, leaving its read position to the viewer.
bool WriteAllAt(int fd, const char* data, size_t n, uint64_t at, int& error) {
    while (n > 0) {
        ssize_t w = pwrite(fd, data, n, static_cast<off_t>(at));
        if (w < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += w;
        at += static_cast<uint64_t>(w);
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Where the user's keys come from and what the terminal shows meanwhile.
struct Terminal {
    bool lineMode = false;  // Ctrl-C arrives as SIGINT; a progress line can be shown
    bool rawMode = false;   // the viewer's screen is up; Ctrl-C arrives as a byte
    bool progressShown = false;
    bool begun = false;
    struct sigaction oldInt {};

    void Begin() {
        termios t{};
        if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &t) == 0) {
            lineMode = (t.c_lflag & ICANON) != 0;
            rawMode = !lineMode;
        }
        interrupted = 0;
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = OnInterrupt;  // no SA_RESTART: the poll returns
        sigaction(SIGINT, &sa, &oldInt);
        begun = true;
    }

    void End() {
        if (!begun) return;
        begun = false;
        if (progressShown) Show("");
        sigaction(SIGINT, &oldInt, nullptr);
    }
    // Also where a watcher's call never returns (a test's script ends there).
    ~Terminal() { End(); }

    void Show(const std::string& text) {
        if (!lineMode || !isatty(STDERR_FILENO)) return;
        std::string line = "\r\x1b[K" + text;
        int error = 0;
        WriteAll(STDERR_FILENO, line.data(), line.size(), error);
        progressShown = !text.empty();
    }

    // Keys typed while the screen is raw: Ctrl-C stops, the rest is dropped.
    void TakeRawKeys() {
        char buf[64];
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == kCtrlC) interrupted = 1;
    }
};

// The name as the screen would show it: no byte of it reaches the terminal
// as a control character.
std::string ProgressText(const char* name, uint64_t bytes, bool waiting) {
    char text[96];
    if (waiting)
        std::snprintf(text, sizeof text, ": waiting for a writer (Ctrl-C gives up)");
    else
        std::snprintf(text, sizeof text, ": %llu bytes so far (Ctrl-C views what came)",
                      static_cast<unsigned long long>(bytes));
    return "morlanta: " + NameGlyphs(name) + text;
}

}  // namespace

uint64_t SafeMargin(uint64_t fileSystemBytes) {
    constexpr uint64_t kMostMargin = uint64_t{1} << 30;
    const uint64_t twentieth = fileSystemBytes / 20;
    return twentieth < kMostMargin ? twentieth : kMostMargin;
}

SpoolRoom RoomForMore(uint64_t copied, uint64_t limit, uint64_t freeBytes, uint64_t fileSystemBytes) {
    SpoolRoom room;
    const uint64_t byLimit = copied < limit ? limit - copied : 0;
    const uint64_t margin = SafeMargin(fileSystemBytes);
    const uint64_t bySpace = freeBytes > margin ? freeBytes - margin : 0;
    room.bytes = byLimit < bySpace ? byLimit : bySpace;
    if (room.bytes == 0) room.stopAtNone = byLimit == 0 ? SpoolStop::Limit : SpoolStop::LowSpace;
    return room;
}

bool ParseStreamLimit(const std::string& text, uint64_t& limit) {
    uint64_t n = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (n > (kMaxSpoolBytes - 9) / 10) return false;
        n = n * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (i == 0 || n == 0) return false;
    int shift = 0;
    if (i + 1 == text.size()) {
        switch (text[i]) {
            case 'K': case 'k': shift = 10; break;
            case 'M': case 'm': shift = 20; break;
            case 'G': case 'g': shift = 30; break;
            case 'T': case 't': shift = 40; break;
            default: return false;
        }
    } else if (i != text.size()) {
        return false;
    }
    if (n > (kMaxSpoolBytes >> shift)) return false;
    limit = n << shift;
    return true;
}

void EndStream(StreamSpool& s) {
    if (s.source >= 0) close(s.source);
    s.source = -1;
}

namespace {

// The room the copy has now, from its file system's free space; a file
// system that tells nothing of its space (fstatvfs fails) leaves the limit
// alone to stop it, and its writes to find a full disk.
SpoolRoom RoomNow(const StreamSpool& s) {
    struct statvfs fs;
    if (fstatvfs(s.copy, &fs) != 0 || fs.f_blocks == 0)
        return RoomForMore(s.bytes, s.limit, kMaxSpoolBytes, 0);
    const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    return RoomForMore(s.bytes, s.limit, static_cast<uint64_t>(fs.f_bavail) * unit,
                       static_cast<uint64_t>(fs.f_blocks) * unit);
}

SpoolStep Stopped(StreamSpool& s, SpoolStop why, int error) {
    s.stop = why;
    s.error = error;
    EndStream(s);
    return SpoolStep::Ended;
}

char spoolBuffer[65536];

// The compressed input's bytes not taken moved to its start, and as many more
// read after them as there is room: false, with errno, when the read fails.
bool ReadMoreInput(int source, CompressedInput& in) {
    if (in.start > 0) {
        std::memmove(in.bytes, in.bytes + in.start, in.end - in.start);
        in.end -= in.start;
        in.start = 0;
    }
    if (in.end == sizeof in.bytes) return true;
    for (;;) {
        const ssize_t n = read(source, in.bytes + in.end, sizeof in.bytes - in.end);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) in.ended = true;
        in.end += static_cast<size_t>(n);
        return true;
    }
}

SpoolStop StopOfStatus(InflateStatus status) {
    switch (status) {
        case InflateStatus::Truncated: return SpoolStop::Truncated;
        case InflateStatus::OutOfMemory: return SpoolStop::OutOfMemory;
        default: return SpoolStop::Damaged;
    }
}

// The next piece of a compressed file's text into out: its length, 0 at the
// end of the text; -1 with errno when a read fails; -2 when the decoder
// stopped before the end (stop says why).
ssize_t DecodePiece(StreamSpool& s, char* out, size_t capacity, SpoolStop& stop) {
    CompressedInput& in = *s.compressed;
    for (;;) {
        if (in.final == InflateStatus::End) return 0;
        if (in.final != InflateStatus::More) {
            stop = StopOfStatus(in.final);
            return -2;
        }
        if (in.start == in.end && !in.ended && !ReadMoreInput(s.source, in)) return -1;
        const InflateStep step = in.inflater.Step(in.bytes + in.start, in.end - in.start,
                                                  reinterpret_cast<uint8_t*>(out), capacity, in.ended);
        in.start += step.used;
        in.final = step.status;
        if (step.made > 0) return static_cast<ssize_t>(step.made);
        if (in.final != InflateStatus::More) continue;
        // Nothing came of the bytes there: the decoder wants more of them
        // (the start of a member after the last, cut by the read). A
        // decoder that takes nothing more of the whole file stops it.
        if (in.ended && step.used == 0) in.final = InflateStatus::Truncated;
        else if (!in.ended && !ReadMoreInput(s.source, in)) return -1;
    }
}

}  // namespace

SpoolStep SpoolMore(StreamSpool& s, uint64_t most) {
    if (!Arriving(s)) return SpoolStep::Ended;
    const SpoolRoom room = RoomNow(s);
    if (room.bytes == 0) return Stopped(s, room.stopAtNone, 0);
    const uint64_t take = most < room.bytes ? most : room.bytes;
    uint64_t taken = 0;
    while (taken < take) {
        const uint64_t left = take - taken;
        const size_t piece = left < sizeof spoolBuffer ? static_cast<size_t>(left) : sizeof spoolBuffer;
        SpoolStop decodeStop = SpoolStop::None;
        const ssize_t n = s.compressed ? DecodePiece(s, spoolBuffer, piece, decodeStop) : read(s.source, spoolBuffer, piece);
        if (n == -2) return Stopped(s, decodeStop, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                s.writerSeen = true;  // a writer is there, with nothing yet
                break;
            }
            return Stopped(s, SpoolStop::Failed, errno);
        }
        // A FIFO reads as ended while no writer has opened it yet.
        if (n == 0 && !s.writerSeen) break;
        s.writerSeen = true;
        if (n == 0) {
            EndStream(s);
            return SpoolStep::Ended;
        }
        int error = 0;
        if (!WriteAllAt(s.copy, spoolBuffer, static_cast<size_t>(n), s.bytes, error)) {
            // What was written of the piece stays: the copy ends where the
            // file system let it.
            struct stat st;
            if (fstat(s.copy, &st) == 0 && static_cast<uint64_t>(st.st_size) > s.bytes)
                s.bytes = static_cast<uint64_t>(st.st_size);
            return Stopped(s, NoRoomLeft(error) ? SpoolStop::NoRoom : SpoolStop::Failed, error);
        }
        s.bytes += static_cast<uint64_t>(n);
        taken += static_cast<uint64_t>(n);
    }
    if (taken == room.bytes) {
        // The piece filled the room that was left: the copy stops here.
        const SpoolRoom after = RoomNow(s);
        if (after.bytes == 0) return Stopped(s, after.stopAtNone, 0);
    }
    return taken > 0 ? SpoolStep::Grew : SpoolStep::Nothing;
}

std::string TemporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != 0 ? dir : "/tmp";
}

SpoolResult SpoolStream(int source, SpoolSource kind, const char* shownName, uint64_t limit, SpoolWatcher* watcher,
                        std::shared_ptr<CompressedInput> compressed) {
    SpoolResult result;
    StreamSpool& spool = result.spool;
    spool.compressed = std::move(compressed);
    spool.source = source;
    spool.kind = kind;
    spool.limit = limit;
    spool.writerSeen = kind != SpoolSource::Fifo;
    spool.copy = AnonymousFile(result.error);
    if (spool.copy < 0) {
        EndStream(spool);
        return result;
    }

    Terminal term;
    term.Begin();
    // The console reads the keys while the screen is up; only without a
    // watcher are they taken here.
    const bool rawKeysHere = term.rawMode && watcher == nullptr;
    const bool whole = kind == SpoolSource::Regular;
    const int64_t start = NowMs();
    int64_t lastShown = 0, lastWatched = 0;
    bool ok = true;
    for (;;) {
        if (interrupted) {
            if (!spool.writerSeen) result.gaveUp = true;
            break;
        }
        int64_t now = NowMs();
        // A stream under way is shown from its first page: only a FIFO
        // without a writer yet, or a file read whole, is waited for longer.
        if (!whole && spool.writerSeen && (spool.bytes >= kFirstPageBytes || now - start >= kFirstPageWaitMs)) break;
        if (watcher == nullptr && now - start >= kProgressAfterMs && now - lastShown >= kProgressEveryMs) {
            term.Show(ProgressText(shownName, spool.bytes, !spool.writerSeen));
            lastShown = now;
        }
        if (watcher != nullptr && now - start >= kProgressAfterMs && now - lastWatched >= kPollMs) {
            lastWatched = now;
            if (watcher->Progress(spool.bytes, !spool.writerSeen)) {
                interrupted = 1;
                continue;
            }
        }
        if (!whole) {
            pollfd p[2] = {{source, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            int r = poll(p, rawKeysHere ? 2 : 1, kPollMs);
            if (r < 0 && errno != EINTR) {
                result.error = errno;
                ok = false;
                break;
            }
            if (r < 0) continue;
            if (rawKeysHere && (p[1].revents & POLLIN)) term.TakeRawKeys();
            // A FIFO hangs up only after a writer came (and left).
            if (p[0].revents & POLLHUP) spool.writerSeen = true;
            // With nothing reported the read below is tried all the same:
            // the kernel need not report the end of a pipe whose writer left
            // before it was opened, and the read tells a FIFO with a writer
            // (no data yet) from one without.
        }
        if (SpoolMore(spool, whole ? kSpoolPieceBytes : kFirstPageBytes) == SpoolStep::Ended) {
            ok = spool.stop != SpoolStop::Failed;
            if (!ok) result.error = spool.error;
            break;
        }
    }
    term.End();
    if (!ok || result.gaveUp || lseek(spool.copy, 0, SEEK_SET) != 0) {
        if (ok && !result.gaveUp) result.error = errno;
        EndStream(spool);
        close(spool.copy);
        spool.copy = -1;
        return result;
    }
    return result;
}

}  // namespace morlanta
