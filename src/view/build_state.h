// The page builder's running state: where a page build stands, which carries
// a page from one block into the next, and the notes of a search match's cells.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/highlight.h"
#include "view/html_filter.h"
#include "view/sgr_filter.h"

namespace morlanta {

// Where the build of the current page stands. A page that runs out of its
// block goes on from here in the next block; every page starts from a fresh
// one (BuildResume{}).
struct BuildResume {
    // Where the build writes and reads.
    uint16_t rowStart = 0;   // cell index of the first cell of the current row
    uint16_t col = 0;        // screen column of the next cell to write
    uint16_t lineCol = 0;    // UnWrap: column in the unscrolled line, counted while below columnOffset
    uint16_t pos = 0;        // block offset of the next byte to read

    bool skipPending = false;   // a cut line was being skipped when the block ended
    bool tagPending = false;    // an HTML tag was being skipped when the block ended
    // What the HTML filter hides besides tags, where that is not switched off.
    HiddenContent hidden = HiddenContent::None;  // content being hidden up to its end, across blocks
    TagRole tagRole = TagRole::Other;  // what the tag being skipped starts or ends
    bool inHead = false;        // inside the head, where only the title shows
    bool inTitle = false;       // inside the title
    bool topMarked = false;     // the top of this page has been noted
    bool firstRowDone = false;  // the start of the second screen line has been noted
    bool lineEndSeen = false;   // a line end has been passed on this page
    bool hiddenLeft = false;    // UnWrap: a visible byte of this row lies left of the window
    bool inWord = false;        // word wrap: the bytes ahead are a word already measured
    bool lineUtf8 = false;      // mixed lines: the current line is shown as UTF-8

    uint8_t prevChar = 0;       // the last byte read, raw (highlighting reads it from the page's second byte on)
    bool firstRestTab = false;  // a TAB was counted in the skipped part of the cut line
    uint16_t skipCount = 0;     // columns counted so far in the skipped part of the cut line

    HighlightState highlight;   // comment, string and number states of highlighting
    SgrState sgr;               // the colours the SGR sequences of this line set so far

    // Cuts of long lines (see LineCuts).
    FilePos pageTop = 0;        // the file position the page starts at
    FilePos nextCut = 0;        // the next multiple of the cut spacing the page has not passed
    FilePos lastLf = kNoPos;    // the last LF the page passed in the blocks before this one
    bool cutQuestion = false;   // the pass stopped: it needs the LF before the top (LineCuts)
};

// Whether a cut is made at one position, as the last build that looked found
// it: the builds of one step up and of the page after it ask about the same
// cut, and a long line would have its kLineReach bytes searched each time.
struct CutMemo {
    FilePos at = kNoPos;
    bool made = false;
};

// The cells of a search match, as the last build given a match range found
// them (rows are screen rows).
struct MatchNotes {
    bool startSeen = false;
    bool endSeen = false;
    bool notVisible = false;   // the build ended because the match cannot be shown
    int startRow = 0, startCol = 0;
    int endRow = 0, endCol = 0;
};

struct BuildState {
    BuildResume resume;
    MatchNotes match;
    CutMemo cut;  // kept from page to page; the file's bytes decide it
};

}  // namespace morlanta
