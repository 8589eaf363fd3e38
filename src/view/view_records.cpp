/*
 * Unpacks the file window and the system from the view's records and forwards each block read to
 * the overload taking them.
 */
#include "view/view_records.h"

namespace morlanta {

void LoadBlockAt(const ViewRecords& r, FilePos p) { LoadBlockAt(r.file, r.system, p); }

void ReadNextBlock(const ViewRecords& r) { ReadNextBlock(r.file, r.system); }

bool EndReachedInBlock(const ViewRecords& r) { return EndReachedInBlock(r.file, r.system); }

uint8_t ReadFileByteAt(const ViewRecords& r, FilePos p) { return ReadFileByteAt(r.file, r.system, p); }

}  // namespace morlanta
