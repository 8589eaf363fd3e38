// The Linux virtual console's keyboard shift state (ioctl TIOCLINUX, subcode 6)
// as PC shift flags.
#pragma once

#include <cstdint>

namespace morlanta {

// Linux bits: 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, 4 left Shift, 5 right Shift,
// 6 left Ctrl, 7 right Ctrl. Where a side is not told, the left key is assumed.
uint16_t FlagsOfLinuxShiftState(uint8_t state);

// Asks the console of the descriptor; false when it is no Linux virtual console.
bool ReadLinuxShiftState(int fd, uint8_t& state);

}  // namespace morlanta
