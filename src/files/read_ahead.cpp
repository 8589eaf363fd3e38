/*
 * Refills the read-ahead buffer with one positioned read, replacing whatever range it held.
 */
#include "files/read_ahead.h"

namespace morlanta {

bool FillReadAhead(const FileWindow& f, System& system, ReadAhead& r, FilePos p, uint32_t count) {
    if (count > kReadAheadSize) count = kReadAheadSize;
    if (!r.bytes) r.bytes.reset(new uint8_t[kReadAheadSize]);
    r.start = p;
    // Stays zero unless the read succeeds, so ReadAheadHolds rejects the overwritten buffer.
    r.length = 0;
    uint32_t got = 0;
    if (!f.fileOpen || !system.ReadAt(f.fileHandle, p, r.bytes.get(), count, got) || got > count)
        return false;
    r.length = got;
    return true;
}

}  // namespace morlanta
