// Streams viewed as files: a pipe, a FIFO, standard input, or a file whose
// size reads as 0 although it has content (/proc, /sys) is copied into a
// private temporary file, and the viewer reads that copy. A pipe or a FIFO
// is copied as it comes: the viewer starts on its first page, and the rest
// is taken a bounded piece at a time whenever the stream has more, so that
// the viewer never waits for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bytes.h"
#include "platform/inflate.h"
#include "platform/system.h"

namespace morlanta {

enum class SpoolSource : uint8_t {
    Pipe,     // data may come later; end of data when every writer is gone
    Fifo,     // as a pipe, but there may be no writer yet: it is waited for
    Regular,  // reads never wait (a /proc or /sys file): copied whole at once
    Compressed,  // a compressed file: its text is decoded into the copy as a stream comes
};

// Why the copy stopped taking the stream before its end.
enum class SpoolStop : uint8_t {
    None,      // still arriving, or the stream ended and all of it is in the copy
    Limit,     // the copy reached the size limit the user set
    LowSpace,  // the copy's file system came down to its safe margin of free space
    NoRoom,    // a write found no room (a full disk or quota, the file size limit): error says which
    Failed,    // a read or a write failed otherwise: error says why
    Truncated,    // a compressed file ends inside its data: the text that came is kept
    Damaged,      // a compressed file's data are damaged: the text before the damage is kept
    OutOfMemory,  // a compressed file asks its decoder for more memory than it may have
};

// A compressed file's bytes read but not decoded yet, and its decoder.
struct CompressedInput {
    explicit CompressedInput(Compression kind) : inflater(kind) {}
    Inflater inflater;
    uint8_t bytes[65536];
    size_t start = 0, end = 0;  // the bytes read and not taken
    bool ended = false;         // the file's end was read
    InflateStatus final = InflateStatus::More;
    uint64_t fileBytes = 0;     // the compressed file's size
};

// One stream and its copy. source is the stream (non-blocking) while more
// may come, -1 once it ended or the copy stopped taking it.
struct StreamSpool {
    int source = -1;
    int copy = -1;  // the copy, which no name refers to
    SpoolSource kind = SpoolSource::Pipe;
    uint64_t bytes = 0;  // in the copy so far
    uint64_t limit = 0;  // the most the copy may take
    bool writerSeen = false;
    SpoolStop stop = SpoolStop::None;
    int error = 0;  // errno of NoRoom or Failed
    std::shared_ptr<CompressedInput> compressed;  // the decoder of a Compressed source
};

inline bool Arriving(const StreamSpool& s) { return s.source >= 0; }

// The largest copy: the largest file the viewer's positions address. The
// file system may stop a copy earlier: when the disk or the quota fills up,
// or the file reaches the size limit (ENOSPC, EDQUOT, EFBIG), the copy keeps
// what came and the stop says why.
constexpr uint64_t kMaxSpoolBytes = kMaxFilePos;

// The free space a copy leaves its file system: a twentieth of it, at most
// 1 GiB, so that a stream without end never fills the disk and a small file
// system is not stopped from the start.
uint64_t SafeMargin(uint64_t fileSystemBytes);

// How much more a copy of `copied` bytes may take: up to `limit` and down
// to the margin of the file system (`freeBytes` of `fileSystemBytes` free),
// and why it may take no more when that is 0.
struct SpoolRoom {
    uint64_t bytes = 0;
    SpoolStop stopAtNone = SpoolStop::None;  // Limit or LowSpace when bytes is 0
};
SpoolRoom RoomForMore(uint64_t copied, uint64_t limit, uint64_t freeBytes, uint64_t fileSystemBytes);

// The size limit the user sets in MORLANTA_STREAM_LIMIT: a whole number of
// bytes, or of KiB, MiB, GiB or TiB with the letter K, M, G or T after it.
// False for anything else (0, a sign, a fraction, blanks, an unknown letter,
// more than a copy can hold).
bool ParseStreamLimit(const std::string& text, uint64_t& limit);
constexpr char kStreamLimitVariable[] = "MORLANTA_STREAM_LIMIT";

// The most one call of SpoolMore takes: a bounded piece, so that the keys
// typed meanwhile are read soon after.
constexpr uint64_t kSpoolPieceBytes = 1 << 20;

// What one call of SpoolMore did.
enum class SpoolStep : uint8_t {
    Nothing,  // the stream has nothing more now (it may later)
    Grew,     // the copy took more; the stream may have more
    Ended,    // the stream ended or the copy stopped taking it (stop says why): source is closed
};

// Takes what the stream has now, up to `most` bytes, into the copy, never
// waiting, and leaves the copy's read position where it was.
SpoolStep SpoolMore(StreamSpool& s, uint64_t most);
// Gives the stream up (the copy stays): its descriptor is closed.
void EndStream(StreamSpool& s);

// The bytes a first page needs: the copy is handed to the viewer once this
// much came, or the stream ended, or it has been open a moment.
constexpr uint64_t kFirstPageBytes = 16384;

struct SpoolResult {
    StreamSpool spool;    // copy -1 on failure
    int error = 0;        // errno of a failure
    bool gaveUp = false;  // Ctrl-C while a FIFO still had no writer
};

// Where copies go: $TMPDIR, else /tmp.
std::string TemporaryDirectory();

// Copies source (taken over: it is closed when the stream ends; non-blocking
// unless Regular) into an anonymous file, mode 0600, in $TMPDIR or /tmp
// that no name refers to, so nothing stays behind whatever ends the run,
// until the first page came (a Regular file: whole), and returns with the
// copy positioned at its start; while Arriving, SpoolMore takes the rest.
// While the terminal is in its ordinary (line) mode, a progress line naming
// shownName appears on standard error while a FIFO waits for its writer for
// more than half a second, and Ctrl-C gives up (a stream under way: views
// what came). With a watcher (the viewer's screen is up), the watcher is
// told instead and decides; without one on a raw terminal, Ctrl-C typed
// there does it.
// A Compressed source comes with its decoder, which the spool keeps.
SpoolResult SpoolStream(int source, SpoolSource kind, const char* shownName, uint64_t limit,
                        SpoolWatcher* watcher = nullptr, std::shared_ptr<CompressedInput> compressed = nullptr);

}  // namespace morlanta
