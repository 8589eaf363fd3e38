// Whether a program left the pseudo-terminal as it found it: the settings
// (termios) and the modes it sets while it runs.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <cstring>

#include "e2e/pty_terminal.h"

namespace morlanta::test {

// The same terminal settings: the four mode words and the control characters.
inline bool SameTermios(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The terminal is as it was: main screen, cursor shown, no mouse reports,
// the settings the program found.
inline void ExpectRestored(PtyTerminal& t) {
    EXPECT_FALSE(t.AltScreen());
    EXPECT_TRUE(t.CursorVisible());
    EXPECT_EQ(t.MouseMode(), 0);
    EXPECT_TRUE(SameTermios(t.CurrentTermios(), t.InitialTermios()));
}

}  // namespace morlanta::test
