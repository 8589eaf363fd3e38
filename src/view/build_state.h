// The page builder's running state: the resume fields of a page that runs
// across blocks, the notes taken on the way, the match-noting fields and the
// highlight states.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/highlight.h"

namespace morlanta {

struct BuildState {
    // Where the build writes and reads. rowStart, col and lineCol carry a page
    // from one block into the next; they are zero at the start of every page.
    uint16_t rowStart = 0;   // cell index of the first cell of the current row
    uint16_t col = 0;        // screen column of the next cell to write
    uint16_t lineCol = 0;    // UnWrap: column in the unscrolled line, counted while below columnOffset
    uint16_t pos = 0;        // block offset of the next byte to read

    bool skipPending = false;   // a cut line was being skipped when the block ended
    bool tagPending = false;    // an HTML tag was being skipped when the block ended
    bool topMarked = false;     // the top of this page has been noted
    bool firstRowDone = false;  // the start of the second screen line has been noted
    bool lineEndSeen = false;   // a line end has been passed on this page
    bool hiddenLeft = false;    // UnWrap: a visible byte of this row lies left of the window
    bool inWord = false;        // word wrap: the bytes ahead are a word already measured

    uint8_t prevChar = 0;       // the last byte read, raw (kept across pages)
    bool firstRestTab = false;  // a TAB was counted in the skipped part of the cut line
    uint16_t skipCount = 0;     // columns counted so far in the skipped part of the cut line

    HighlightState highlight;   // comment, string and number states of highlighting

    // Noting the cells of a search match (set and cleared by the search).
    bool markRecording = false;
    bool matchStartSeen = false;
    bool matchEndSeen = false;
    bool matchNotVisible = false;  // the last build ended because the match cannot be shown
    int matchStartRow = 0, matchStartCol = 0;
    int matchEndRow = 0, matchEndCol = 0;
};

}  // namespace morlanta
