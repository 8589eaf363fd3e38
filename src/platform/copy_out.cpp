#include "platform/copy_out.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace morlanta {

namespace {

// Large enough that a file streams at the speed of the disk, small enough to
// be nothing beside the viewer's own blocks.
constexpr size_t kPieceSize = 128 * 1024;

CopyOutcome Ended(CopyEnd end, int error = 0) { return CopyOutcome{end, error}; }

CopyOutcome WriteFailure(int error) {
    return Ended(error == EPIPE ? CopyEnd::ReaderGone : CopyEnd::WriteFailed, error);
}

// An output that reports itself gone (a pipe whose reader closed it) or
// closed ends the copy.
bool OutputGone(short revents) { return (revents & (POLLERR | POLLHUP | POLLNVAL)) != 0; }

CopyOutcome OutputEnd(short revents) {
    return (revents & POLLNVAL) != 0 ? Ended(CopyEnd::WriteFailed, EBADF) : Ended(CopyEnd::ReaderGone, EPIPE);
}

bool WriteWhole(int out, const char* data, size_t n, CopyOutcome& failure) {
    while (n > 0) {
        ssize_t w = write(out, data, n);
        if (w >= 0) {
            data += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) {
            failure = WriteFailure(errno);
            return false;
        }
        pollfd p{out, POLLOUT, 0};
        if (poll(&p, 1, -1) < 0 && errno != EINTR) {
            failure = WriteFailure(errno);
            return false;
        }
        if ((p.revents & POLLNVAL) != 0) {
            failure = OutputEnd(p.revents);
            return false;
        }
    }
    return true;
}

// Waits until the source has something (data, its end, a writer that came
// and left) or the output went away. False with the outcome when the copy
// ends here.
bool WaitForInput(int source, int out, bool& writerSeen, CopyOutcome& end) {
    pollfd p[2] = {{source, POLLIN, 0}, {out, 0, 0}};
    if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) return true;
        end = Ended(CopyEnd::ReadFailed, errno);
        return false;
    }
    if (OutputGone(p[1].revents)) {
        end = OutputEnd(p[1].revents);
        return false;
    }
    // A FIFO hangs up only after a writer came (and left).
    if ((p[0].revents & POLLHUP) != 0) writerSeen = true;
    return true;
}

}  // namespace

CopyOutcome CopyToEnd(int source, CopySource kind, int out) {
    std::vector<char> piece(kPieceSize);
    bool writerSeen = kind != CopySource::Fifo;
    for (;;) {
        ssize_t n = read(source, piece.data(), piece.size());
        if (n > 0) {
            writerSeen = true;
            CopyOutcome failure;
            if (!WriteWhole(out, piece.data(), static_cast<size_t>(n), failure)) return failure;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return Ended(CopyEnd::ReadFailed, errno);
        // A pipe with a writer and nothing yet; a FIFO that reads as ended
        // while no writer has opened it.
        if (n < 0) writerSeen = true;
        else if (writerSeen) return Ended(CopyEnd::Copied);
        CopyOutcome end;
        if (!WaitForInput(source, out, writerSeen, end)) return end;
    }
}

}  // namespace morlanta
