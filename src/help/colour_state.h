// What the palette menu and the colour dialog keep for the rest of the run.
#pragma once

#include <cstdint>

#include "files/settings_block.h"

namespace morlanta {

struct ColourState {
    // The palette as it was when the palette menu or the colour dialog opened.
    uint8_t lastPalette[kPaletteSlots] = {};
    // The slot selected when the colour dialog was last left.
    int selectedSlot = 0;
};

}  // namespace morlanta
