// The modifier-bar flags of the event reader.
#pragma once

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
};

}  // namespace morlanta
