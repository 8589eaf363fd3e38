/*
 * Maps the console's shift byte to PC flags, setting the general Ctrl and Alt bits along with each
 * side's own.
 */
#include "platform/terminal/linux_shift_state.h"

#include <sys/ioctl.h>

#include "platform/console.h"

#ifdef __linux__
#include <linux/tiocl.h>
#endif

namespace morlanta {

uint16_t FlagsOfLinuxShiftState(uint8_t s) {
    uint16_t f = 0;
    if (s & 0x10) f |= kLeftShiftBit;
    if (s & 0x20) f |= kRightShiftBit;
    // The general Shift bit counts only when neither side is reported.
    if ((s & 0x01) && !(s & 0x30)) f |= kLeftShiftBit;
    if (s & 0x40) f |= kLeftCtrlBit | kCtrlBit;
    if (s & 0x80) f |= kRightCtrlBit | kCtrlBit;
    if ((s & 0x04) && !(s & 0xC0)) f |= kLeftCtrlBit | kCtrlBit;
    if (s & 0x08) f |= kLeftAltBit | kAltBit;
    if (s & 0x02) f |= kRightAltBit | kAltBit;
    return f;
}

bool ReadLinuxShiftState(int fd, uint8_t& state) {
#ifdef __linux__
    // The same byte carries the subcode in and the shift state out.
    char arg = TIOCL_GETSHIFTSTATE;
    if (ioctl(fd, TIOCLINUX, &arg) != 0) return false;
    state = static_cast<uint8_t>(arg);
    return true;
#else
    (void)fd;
    (void)state;
    return false;
#endif
}

}  // namespace morlanta
