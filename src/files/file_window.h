// The viewed file: open read-only for the whole run, its size, and the one
// block of at most 25,000 bytes held in memory. Every other part reads file
// bytes from this block and asks here for another block.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "platform/system.h"

namespace morlanta {

struct Viewer;

constexpr uint16_t kBlockSize = 25000;

struct FileWindow {
    FileHandle fileHandle = kNoFile;
    bool fileOpen = false;
    bool spooled = false;  // a copy of a stream: no history entry is kept for it
    FilePos fileSize = 0;
    FilePos windowStart = 0;
    FilePos nextReadPos = 0;
    uint16_t blockLength = 0;
    bool atEndOfFile = false;
    bool blockRefreshed = false;
    uint32_t blocksRead = 0;  // reads of a block since the file was opened (moves count theirs)
    uint8_t data[kBlockSize];

    // A failed seek or read ends the run through the internal-error screen,
    // which lives above the storage floor; the start of the run installs it.
    // digit: 1 seek, 2 read; showDosError: the DOS error window comes first.
    void (*readFailure)(Viewer& v, uint8_t digit, bool showDosError) = nullptr;
};

// Opens the prepared file name; on failure sets exit code 1 and the DOS-error flag.
bool OpenViewedFile(Viewer& v);
// Takes the size by seeking to the end; on failure exit code 2 and the DOS-error flag.
bool QueryFileSize(Viewer& v);
// Loads the block that starts at p (at most the end). A file that grew or
// shrank has its size taken again; a failed seek or read ends the program
// (internal error).
void LoadBlockAt(Viewer& v, FilePos p);
void SeekToNextRead(Viewer& v);
// Takes the size again before a command: a file that grew is viewed to its
// new end; in one that shrank, positions past the end move to it and a block
// that held bytes now gone is read again.
void TakeCurrentFileSize(Viewer& v);
void ReadNextBlock(Viewer& v);
// A build that ran through a block holding the file's last byte: while the
// size is unchanged the end of the file is reached there, the block kept,
// without a read that would find nothing. False otherwise (read on then).
bool EndReachedInBlock(Viewer& v);
void CloseViewedFile(Viewer& v);
// One byte of the file outside the block, read without disturbing the block
// or the position of the next block read. A failure ends the program.
uint8_t ReadFileByteAt(Viewer& v, FilePos p);

// True when p lies inside the block.
inline bool InBlock(const FileWindow& f, FilePos p) {
    return p >= f.windowStart && p - f.windowStart < f.blockLength;
}

}  // namespace morlanta
