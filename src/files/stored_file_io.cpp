/*
 * Reduces the system's counted reads and writes to one bool, so that callers can chain records
 * with &&.
 */
#include "files/stored_file_io.h"

namespace morlanta {

bool ReadRecord(System& sys, FileHandle h, void* buffer, uint32_t count) {
    uint32_t got = 0;
    if (!sys.Read(h, buffer, count, got)) return false;
    return got == count;
}

bool AtEndOfStoredFile(System& sys, FileHandle h) {
    uint8_t extra = 0;
    uint32_t got = 0;
    // A failed read says nothing about the end, so it must not pass as one.
    if (!sys.Read(h, &extra, 1, got)) return false;
    return got == 0;
}

bool WriteRecord(System& sys, FileHandle h, const void* buffer, uint32_t count) {
    uint32_t written = 0;
    if (!sys.Write(h, buffer, count, written)) return false;
    return written == count;
}

}  // namespace morlanta
