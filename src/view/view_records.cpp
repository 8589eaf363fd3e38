#include "view/view_records.h"

namespace morlanta {

void LoadBlockAt(const ViewRecords& r, FilePos p) { LoadBlockAt(r.reads, p); }

void ReadNextBlock(const ViewRecords& r) { ReadNextBlock(r.reads); }

bool EndReachedInBlock(const ViewRecords& r) { return EndReachedInBlock(r.reads); }

uint8_t ReadFileByteAt(const ViewRecords& r, FilePos p) { return ReadFileByteAt(r.reads, p); }

}  // namespace morlanta
