// The search's state between uses: where it started, the block being scanned,
// the last match and where the next search continues.
#pragma once

#include <cstdint>
#include <memory>

#include "core/bytes.h"
#include "files/read_ahead.h"
#include "navigation/page_marks.h"
#include "navigation/search_strip.h"
#include "navigation/search_regex.h"

namespace morlanta {

struct SearchState {
    FilePos startPos = 0;         // topPos when the search began: the bound of the wrapped pass
    bool wrapped = false;         // gone back to the start of the file
    uint32_t blocksRead = 0;      // blocks loaded since the search began (reset on wrap)
    FilePos scanBlockStart = 0;   // file offset of the block being scanned
    bool newBlockLoaded = false;  // a new block or the wrap was loaded since the search began
    uint16_t scanCount = 0;       // bytes taken in the current block scan
    bool cancelled = false;       // Esc during the search
    bool lastSearchFound = false; // F3 works only while set
    FilePos continuePos = 0;      // match + 1, or 0 past the end
    FilePos foundFirst = 0;       // first byte of the match
    FilePos foundEnd = 0;         // match + length (minus 1 at the end of the file)
    bool beepArmed = false;       // the wrapped pass loaded the block at 0
    int pasteCellCol = 0, pasteCellRow = 0;  // where Ins takes the next piece from
    FilePos mouseWordPos = 0;     // file offset of the cell under the mouse
    ReadAhead readAhead;          // the large reads of the scan
    StrippedBlock stripped;       // the text without its sequences (the overstrike and colour filter on)
    MarkedWords marks;            // the words marked on every page, and the search's other matches
    bool noteShown = false;       // the top line says where the search stands, until the next key
    bool lastBackward = false;    // the last dialog search ran towards the start: F3 goes on that way
    std::unique_ptr<RegexSearch> regex;  // the compiled regular expression, made at its first search
};

}  // namespace morlanta
