// Whole-record reads and writes of the viewer's own files (settings, history):
// a record either arrives complete or the operation fails.
#pragma once

#include <cstdint>

#include "platform/system.h"

namespace morlanta {

// Reads exactly count bytes; false on an error or when the file ends sooner.
bool ReadRecord(System& sys, FileHandle h, void* buffer, uint32_t count);
// True when the file has no byte left to read.
bool AtEndOfStoredFile(System& sys, FileHandle h);
// Writes exactly count bytes; false on an error or a short write.
bool WriteRecord(System& sys, FileHandle h, const void* buffer, uint32_t count);

}  // namespace morlanta
