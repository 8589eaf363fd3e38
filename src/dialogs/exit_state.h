// How the run ends: the exit code of a start-up failure, whether a DOS error
// is to be printed with it, and the digit of an internal error.
#pragma once

#include <cstdint>
#include <string>

namespace morlanta {

struct ExitState {
    uint8_t exitCode = 0;
    bool dosErrorPending = false;
    uint8_t internalErrorDigit = 0;  // 1 failed seek, 2 failed read; 0 none
    // CP 866 text written to the terminal once the screen is gone (the text
    // that fitted one screen), so that it stays there.
    std::string textAfterScreen;
};

}  // namespace morlanta
