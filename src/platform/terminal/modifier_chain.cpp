#include "platform/terminal/modifier_chain.h"

#include "platform/terminal/linux_shift_state.h"

namespace morlanta {

uint16_t ModifierChain::Read(const DecodedModifiers& decoded, LiveModifierSources& live) {
    if (decoded.keyboardProtocol) return decoded.held;
    if (linuxConsole_) {
        uint8_t state = 0;
        if (live.LinuxShiftState(state)) return FlagsOfLinuxShiftState(state);
        linuxConsole_ = false;  // it stopped answering: it will not start again
    }
    if (decoded.win32Input) return decoded.held;
    // Keys held elsewhere on the display are none of the viewer's business.
    if (!focused_) return 0;
    uint16_t flags = 0;
    return live.X11Flags(flags) ? flags : eventMods_;
}

bool ModifierChain::AsksLiveSource(const DecodedModifiers& decoded, bool x11Possible) const {
    if (decoded.keyboardProtocol) return false;
    if (linuxConsole_) return true;
    if (decoded.win32Input) return false;
    return focused_ && x11Possible;
}

bool ModifierChain::NeedsTimedAsk(const DecodedModifiers& decoded, bool x11Possible, bool x11TellsChanges) const {
    if (!AsksLiveSource(decoded, x11Possible)) return false;
    return linuxConsole_ || !x11TellsChanges;
}

}  // namespace morlanta
