// How the view follows the viewed file when its size changes: positions past
// a new end move to it, and a block that held bytes now gone is read again;
// and the state of the watch on the file that tells of its changes.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "platform/file_notify.h"
#include "view/build_state.h"
#include "view/view_records.h"
#include "view/view_state.h"

namespace morlanta {

// The watch on the viewed file (a file with a name; a copy of a stream has
// none) and follow mode. A change is shown at once, then the watch rests
// (its descriptor not waited on) until restUntil, and what came meanwhile is
// shown then: a file written without pause is shown again at most once a
// rest, and a quiet one never wakes the viewer.
struct FollowState {
    FileNotifier notifier;
    bool following = false;  // follow mode: the view goes to the end as the file grows
    bool resting = false;
    uint32_t restUntil = 0;  // a tick of the console's clock
    // A notice over the top line while following (CP 866), "" for none.
    std::string notice;
};

// The rests between two showings of a change, in ticks of 1/18.2 s: about
// a tenth of a second in follow mode, at least a second otherwise.
constexpr uint32_t kFollowRestTicks = 2;
constexpr uint32_t kWatchRestTicks = 19;

// Positions that lie past a new, smaller end (size) move to it, and so does
// searchFrom, where the next search goes on. The cut of long lines found
// last may no longer stand.
void ClampViewToSize(ViewState& s, BuildState& build, FilePos& searchFrom, FilePos size);
// The file shrank: the positions move as above, and the block, which may
// hold bytes that are gone, is read again from the top.
void FollowShrunkFile(const ViewRecords& r, FilePos& searchFrom);

}  // namespace morlanta
