/*
 * Refills one lazily allocated buffer by a positioned read, clamped to its size.
 */
#include "files/read_ahead.h"

#include "viewer.h"

namespace morlanta {

bool FillReadAhead(Viewer& v, ReadAhead& r, FilePos p, uint32_t count) {
    if (count > kReadAheadSize) count = kReadAheadSize;
    if (!r.bytes) r.bytes.reset(new uint8_t[kReadAheadSize]);
    r.start = p;
    // Zero until the read succeeds, so after a failure ReadAheadHolds rejects the old bytes.
    r.length = 0;
    uint32_t got = 0;
    if (!v.file.fileOpen || !v.system.ReadAt(v.file.fileHandle, p, r.bytes.get(), count, got) || got > count)
        return false;
    r.length = got;
    return true;
}

}  // namespace morlanta
