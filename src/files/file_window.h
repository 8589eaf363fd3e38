// The viewed file: open read-only for the whole run, its size, and the one
// block of at most 25,000 bytes held in memory. Every other part reads file
// bytes from this block and asks here for another block.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "platform/system.h"

namespace morlanta {

constexpr uint16_t kBlockSize = 25000;

// A failed seek or read ends the run through the internal-error screen,
// which lives above the storage floor; the start of the run installs it with
// the record it works on. digit: 1 seek, 2 read; showDosError: the DOS error
// window comes first. The function does not return.
struct ReadFailureHook {
    void (*function)(void* context, uint8_t digit, bool showDosError) = nullptr;
    void* context = nullptr;
};

// Whoever keeps positions into the block and the file (the view), told when
// a read of a block begins (offsets into the old block no longer hold), when
// it put bytes into the block from its first on, and each time a read finds
// the size changed and takes it again.
struct WindowWatcher {
    void (*blockLeft)(void* context) = nullptr;
    void (*blockFilled)(void* context) = nullptr;
    void (*sizeTakenAgain)(void* context) = nullptr;
    void* context = nullptr;
};

struct FileWindow {
    FileHandle fileHandle = kNoFile;
    bool fileOpen = false;
    bool spooled = false;  // a copy of a stream: no history entry is kept for it
    bool arriving = false;  // a stream viewed as it comes: more may come into the copy
    // The text of a compressed file: the file's own size, which the history
    // keys it by (its text's size grows as it is decoded); 0 for any other.
    FilePos compressedSize = 0;
    FilePos fileSize = 0;
    FilePos windowStart = 0;
    FilePos nextReadPos = 0;
    uint16_t blockLength = 0;
    bool atEndOfFile = false;
    bool blockRefreshed = false;
    uint32_t blocksRead = 0;  // reads of a block since the file was opened (moves count theirs)
    uint32_t filesClosed = 0;  // files given up: what was learnt of one is not taken for the next
    uint8_t data[kBlockSize];

    ReadFailureHook readFailure;
    WindowWatcher watcher;
};

// Opens the named file for the run; false when the system refuses.
bool OpenViewedFile(FileWindow& f, System& system, const std::string& fileName, CompressedFiles compressed);
// Takes the size by seeking to the end; false when the seek fails.
bool QueryFileSize(FileWindow& f, System& system);
// Loads the block that starts at p (at most the end). A file that grew or
// shrank has its size taken again; a failed seek or read ends the program
// (internal error).
void LoadBlockAt(FileWindow& f, System& system, FilePos p);
void SeekToNextRead(FileWindow& f, System& system);
// What the size taken again before a command found.
enum class SizeChange { Same, Grew, Shrank };
// Takes the size again before a command: a file that grew is viewed to its
// new end. One that shrank is told to the caller, who moves the positions
// past the end and reads the block again when it held bytes now gone.
SizeChange TakeCurrentFileSize(FileWindow& f, System& system);
void ReadNextBlock(FileWindow& f, System& system);
// A build that ran through a block holding the file's last byte: while the
// size is unchanged the end of the file is reached there, the block kept,
// without a read that would find nothing. False otherwise (read on then).
bool EndReachedInBlock(FileWindow& f, System& system);
void CloseViewedFile(FileWindow& f, System& system);
// A stream viewed as it comes: takes what came since into its copy (a
// bounded piece), and when no more comes, says so in arriving. The size is
// taken again by the caller (TakeCurrentFileSize) when it draws.
StreamTake TakeArrivingStream(FileWindow& f, System& system);
// Takes what arrives until the copy reaches pos, it ends, or (a pipe) it
// has nothing more now: a compressed file's text decoded up to a place kept
// for it.
void TakeArrivingUpTo(FileWindow& f, System& system, FilePos pos);
// A read of the viewed file made outside the block (a count of its lines)
// failed: the program ends as it does for a failed block read.
[[noreturn]] void ViewedFileReadFailed(FileWindow& f);
// One byte of the file outside the block, read without disturbing the block
// or the position of the next block read. A failure ends the program.
uint8_t ReadFileByteAt(FileWindow& f, System& system, FilePos p);

// True when p lies inside the block.
inline bool InBlock(const FileWindow& f, FilePos p) {
    return p >= f.windowStart && p - f.windowStart < f.blockLength;
}

}  // namespace morlanta
