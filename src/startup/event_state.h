// The modifier-bar flags of the event reader and the one-shot type-ahead flag.
#pragma once

namespace morlanta {

struct EventState {
    bool shiftBar = false;
    bool altBar = false;
    bool ctrlBar = false;
    bool leftShiftHeld = false;
    bool rightShiftHeld = false;
    bool shiftPageDone = false;
    bool keepTypeAhead = false;
    bool remoteHoldUp = false;
    bool remoteHoldDown = false;
};

}  // namespace morlanta
