// Large reads of the viewed file ahead of a scan that walks it forward block
// by block (the search): one positioned read of up to 256 KiB into a buffer
// kept for the run, leaving the block, its read position and the file
// position as they are. Whatever cannot be read ahead is read as a block.
#pragma once

#include <cstdint>
#include <memory>

#include "core/bytes.h"
#include "files/file_window.h"
#include "platform/system.h"

namespace morlanta {

constexpr uint32_t kReadAheadSize = 256 * 1024;

struct ReadAhead {
    std::unique_ptr<uint8_t[]> bytes;  // made at the first read, kept for the run
    FilePos start = 0;                 // the file position of bytes[0]
    uint32_t length = 0;               // bytes held; 0 before the first read
};

// Reads count bytes (at most kReadAheadSize) of the viewed file from p.
// False when the file is not open or the read fails; a short read (the
// file's end, a file cut meanwhile) keeps what came.
bool FillReadAhead(const FileWindow& f, System& system, ReadAhead& r, FilePos p, uint32_t count);

// True when the read-ahead holds every byte of [p, p + count).
inline bool ReadAheadHolds(const ReadAhead& r, FilePos p, uint32_t count) {
    return r.length > 0 && p >= r.start && p - r.start <= r.length && r.length - (p - r.start) >= count;
}

}  // namespace morlanta
