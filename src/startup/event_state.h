// The modifier-bar flags of the event reader, and when it last drew a
// stream that is still arriving.
#pragma once

#include <cstdint>

namespace morlanta {

struct EventState {
    bool shiftBar = false;
    bool altBar = false;
    bool ctrlBar = false;
    bool leftShiftHeld = false;
    bool rightShiftHeld = false;
    bool shiftPageDone = false;
    bool remoteHoldUp = false;
    bool remoteHoldDown = false;
    // What came of a stream is drawn at most once a tick: a drawing put off
    // waits for the tick after the last one.
    uint32_t streamDrawnAt = 0;
    bool streamDrawPending = false;
};

}  // namespace morlanta
