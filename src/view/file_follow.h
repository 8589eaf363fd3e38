// How the view follows the viewed file when its size changes: positions past
// a new end move to it, and a block that held bytes now gone is read again.
#pragma once

#include "core/bytes.h"
#include "view/build_state.h"
#include "view/view_records.h"
#include "view/view_state.h"

namespace morlanta {

// Positions that lie past a new, smaller end (size) move to it, and so does
// searchFrom, where the next search goes on. The cut of long lines found
// last may no longer stand.
void ClampViewToSize(ViewState& s, BuildState& build, FilePos& searchFrom, FilePos size);
// The file shrank: the positions move as above, and the block, which may
// hold bytes that are gone, is read again from the top.
void FollowShrunkFile(const ViewRecords& r, FilePos& searchFrom);

}  // namespace morlanta
