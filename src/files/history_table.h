// The history of the last 40 files viewed: name, size, position and character
// set, entry 0 the most recent. The table is a byte image of the history file
// Morlanta.HIS, which holds a 242-byte header and then these 840 bytes:
//
//  offset  size     content
//  0       40 x 12  key name of each entry (FileKeyName, zero-padded)
//  480     40 x 4   file size of each entry
//  640     40 x 4   saved top position of each entry
//  800     40 x 1   saved character set of each entry
//
// A free entry is all zero. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

constexpr int kHistoryEntries = 40;
constexpr int kKeyNameSize = 12;
// An entry found at this index or later is copied to the front when saved.
constexpr int kHistoryOldIndex = 31;

constexpr size_t kHistoryTableSize = 840;
constexpr size_t kHistoryFileHeaderSize = 242;
constexpr size_t kHistoryFileSize = kHistoryFileHeaderSize + kHistoryTableSize;

struct HistoryTable {
    uint8_t keyName[kHistoryEntries][kKeyNameSize] = {};
    Le32 fileSize[kHistoryEntries] = {};
    Le32 topPos[kHistoryEntries] = {};
    uint8_t charset[kHistoryEntries] = {};
};
static_assert(sizeof(HistoryTable) == kHistoryTableSize);
static_assert(offsetof(HistoryTable, fileSize) == 480);
static_assert(offsetof(HistoryTable, topPos) == 640);
static_assert(offsetof(HistoryTable, charset) == 800);

// The viewed file's place in the history, from its lookup at open to the save.
struct HistoryHit {
    bool hitFound = false;
    uint8_t hitIndex = 0;
    bool hitOld = false;  // found at index 31 or later
    // The last write of the history file failed: the table in memory is newer
    // than the file and is kept when the next file is opened.
    bool writeFailed = false;
    uint16_t writeError = 0;  // the DOS code of the reason, shown at the end of the run
};

}  // namespace morlanta
