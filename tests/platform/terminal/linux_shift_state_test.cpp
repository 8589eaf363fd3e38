// The Linux console's shift state bits against the PC's, left and right apart.
#include "platform/terminal/linux_shift_state.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace morlanta {
namespace {

TEST(LinuxShiftState, BitsMapToPcFlags) {
    struct Case {
        uint8_t state;
        uint16_t flags;
    };
    const Case cases[] = {
        {0x00, 0},
        {0x11, kLeftShiftBit},                   // Shift with left Shift
        {0x21, kRightShiftBit},                  // Shift with right Shift
        {0x31, kLeftShiftBit | kRightShiftBit},  // both
        {0x01, kLeftShiftBit},                   // a side the kernel did not tell
        {0x44, kLeftCtrlBit | kCtrlBit},
        {0x84, kRightCtrlBit | kCtrlBit},
        {0x04, kLeftCtrlBit | kCtrlBit},
        {0x08, kLeftAltBit | kAltBit},
        {0x02, kRightAltBit | kAltBit},  // AltGr is the right Alt
        {0x0A, kLeftAltBit | kRightAltBit | kAltBit},
        {0xFF, kLeftShiftBit | kRightShiftBit | kLeftCtrlBit | kRightCtrlBit | kCtrlBit | kLeftAltBit | kRightAltBit |
                   kAltBit},
    };
    for (const Case& c : cases) EXPECT_EQ(FlagsOfLinuxShiftState(c.state), c.flags) << int(c.state);
}

TEST(LinuxShiftState, APseudoTerminalIsNoVirtualConsole) {
    uint8_t state = 0;
    EXPECT_FALSE(ReadLinuxShiftState(-1, state));
}

}  // namespace
}  // namespace morlanta
