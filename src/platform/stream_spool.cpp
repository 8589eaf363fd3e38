#include "platform/stream_spool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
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

std::string TemporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != 0 ? dir : "/tmp";
}

SpoolResult SpoolStream(int source, SpoolSource kind, const char* shownName, SpoolWatcher* watcher) {
    SpoolResult result;
    int copy = AnonymousFile(result.error);
    if (copy < 0) return result;

    Terminal term;
    term.Begin();
    // The console reads the keys while the screen is up; only without a
    // watcher are they taken here.
    const bool rawKeysHere = term.rawMode && watcher == nullptr;
    const int64_t start = NowMs();
    int64_t lastShown = 0, lastWatched = 0;
    uint64_t total = 0;
    bool writerSeen = kind != SpoolSource::Fifo;
    bool ok = true;
    static char buf[65536];
    for (;;) {
        if (interrupted) {
            if (!writerSeen) result.gaveUp = true;
            break;
        }
        int64_t now = NowMs();
        if (watcher == nullptr && now - start >= kProgressAfterMs && now - lastShown >= kProgressEveryMs) {
            term.Show(ProgressText(shownName, total, !writerSeen));
            lastShown = now;
        }
        if (watcher != nullptr && now - start >= kProgressAfterMs && now - lastWatched >= kPollMs) {
            lastWatched = now;
            if (watcher->Progress(total, !writerSeen)) {
                interrupted = 1;
                continue;
            }
        }
        if (kind != SpoolSource::Regular) {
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
            if (p[0].revents & POLLHUP) writerSeen = true;
            // With nothing reported the read below is tried all the same:
            // the kernel need not report the end of a pipe whose writer left
            // before it was opened, and the read tells a FIFO with a writer
            // (no data yet) from one without.
        }
        uint64_t room = kMaxSpoolBytes - total;
        ssize_t n = read(source, buf, room < sizeof buf ? static_cast<size_t>(room) : sizeof buf);
        if (n < 0) {
            if (errno == EAGAIN) writerSeen = true;  // a writer is there, with nothing yet
            if (errno == EINTR || errno == EAGAIN) continue;
            result.error = errno;
            ok = false;
            break;
        }
        // A FIFO reads as ended while no writer has opened it yet.
        if (n == 0 && !writerSeen) continue;
        writerSeen = true;
        if (n == 0) break;
        if (!WriteAll(copy, buf, static_cast<size_t>(n), result.error)) {
            // No room for more: what came so far stays in the copy and is
            // viewed, as after Ctrl-C, with the reason kept for the viewer.
            if (NoRoomLeft(result.error)) {
                result.cutShortBy = result.error;
                result.error = 0;
            } else {
                ok = false;
            }
            break;
        }
        total += static_cast<uint64_t>(n);
        if (total >= kMaxSpoolBytes) break;
    }
    term.End();
    if (!ok || result.gaveUp || lseek(copy, 0, SEEK_SET) != 0) {
        if (ok && !result.gaveUp) result.error = errno;
        close(copy);
        return result;
    }
    result.fd = copy;
    return result;
}

}  // namespace morlanta
