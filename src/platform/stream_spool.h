// Streams viewed as files: a pipe, a FIFO, standard input, or a file whose
// size reads as 0 although it has content (/proc, /sys) is copied into a
// private temporary file, and the viewer reads that copy.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "platform/system.h"

namespace morlanta {

enum class SpoolSource : uint8_t {
    Pipe,     // data may come later; end of data when every writer is gone
    Fifo,     // as a pipe, but there may be no writer yet: it is waited for
    Regular,  // reads never wait (a /proc or /sys file)
};

struct SpoolResult {
    int fd = -1;          // the copy, positioned at its start; -1 on failure
    int error = 0;        // errno of a failure
    bool gaveUp = false;  // Ctrl-C while a FIFO still had no writer
    int cutShortBy = 0;   // errno that stopped a copy kept short (a full disk); 0 for a whole copy
};

// Where copies go: $TMPDIR, else /tmp.
std::string TemporaryDirectory();

// The largest copy: the largest file the viewer's positions address. The
// file system may stop a copy earlier: when the disk or the quota fills up,
// or the file reaches the size limit (ENOSPC, EDQUOT, EFBIG), the copy keeps
// what came and cutShortBy says why.
constexpr uint64_t kMaxSpoolBytes = kMaxFilePos;

// Copies source (left open, non-blocking unless Regular) into an anonymous
// file, mode 0600, in $TMPDIR or /tmp that no name refers to, so nothing stays
// behind whatever ends the run. While the terminal is in its ordinary (line)
// mode, a progress line naming shownName appears on standard error for a copy
// that takes more than half a second, and Ctrl-C stops the copy (the copy
// keeps what came). With a watcher (the viewer's screen is up), the watcher
// is told instead and decides; without one on a raw terminal, Ctrl-C typed
// there stops it.
SpoolResult SpoolStream(int source, SpoolSource kind, const char* shownName, SpoolWatcher* watcher = nullptr);

}  // namespace morlanta
