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

    // The match the search found in the hex view, marked in both columns
    // while it stands on the page, until the next search or the view is left.
    bool matchMarked = false;
    FilePos matchFirst = 0;
    uint32_t matchLength = 0;
    // The top of the page last drawn: a search that moves topPos keeps the
    // page's lines in this phase and leaves a page that holds its match.
    FilePos drawnTop = 0;

    // Set by the "back to text" command; ends the hex loop.
    bool leaveHex = false;

    // The bottom bar the hex loop shows: its own, or the blank bar of a held
    // modifier (with a blank, Toggle Bookmark or Go to Bookmark top line).
    enum class Bar : uint8_t { Hex, Shift, Alt, Ctrl };
    Bar bar = Bar::Hex;
};

}  // namespace morlanta
