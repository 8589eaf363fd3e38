// The hex view's state: its end-of-file flags.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct HexState {
    // One per forward step size (1, 4, 16 bytes, one page): set when a forward
    // move of that size has reached the last full page.
    bool hexEndByte = false;
    bool hexEndQuad = false;
    bool hexEndLine = false;
    bool hexEndPage = false;

    // Set by the "back to text" command; ends the hex loop.
    bool leaveHex = false;
};

}  // namespace morlanta
