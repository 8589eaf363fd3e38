// What the viewer shows: where the page starts in the file, the modes, the
// screen geometry and the composed page. The on/off options that shape the
// page live in the settings block (one copy each).
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "platform/console.h"
#include "view/build_input.h"
#include "view/screen_hooks.h"

namespace morlanta {

struct ScreenGeometry {
    int screenRows = 25;
    int screenCols = 80;
    int lastRow = 24;
    int lastCol = 79;
    int halfRows = 12;
    int nearRightCol = 75;
    int rowBytes = 160;
    int centreCol = 0;  // centreOffset, column part
    int centreRow = 0;  // centreOffset, row part
    int textRows = 23;
};

// The composed page, indexed by text row x screenCols + column.
struct PageBuffers {
    uint8_t pageChars[kMaxScreenCells];
    uint8_t pageAttrs[kMaxScreenCells];
    uint32_t pageGlyphs[kMaxScreenCells];  // the cells' glyphs beyond CP 866 (ScreenCell::glyph)
    FilePos cellPos[kMaxScreenCells];
    uint8_t cellFromTab[kMaxScreenCells];
    uint8_t cellIsSpace[kMaxScreenCells];
    uint8_t cellStyle[kMaxScreenCells];  // bold and underline (CellStyleBits)
    int textCells = 0;     // textRows x screenCols
    int firstRowEnd = 80;  // the index where the first text row ends
};

// What decides where rows start: the rows a step up has walked, and the
// layout the top was found in, are good only while it stays the same.
struct RowLayout {
    bool wrap = true, wordWrap = false, textFilter = true, tabulation = true, htmlFilter = false, styleFilter = false;
    uint8_t charset = 0;
    bool mixedLines = false;
    uint16_t tabSize = 0, leftMargin = 0, cols = 0, columnOffset = 0;
    FilePos fileSize = 0;
    bool htmlTagsOnly = false;
    bool operator==(const RowLayout&) const = default;
};

// The starts of the last rows a walk of a step up met, in order, each the row
// above the next: a step up from one of them takes the one before it without
// walking again (a page up takes 23 steps through the same rows).
struct WalkedRows {
    static constexpr int kCapacity = 256;
    FilePos starts[kCapacity];
    int count = 0;
    RowLayout layout;
};

struct ViewState {
    // Page position.
    FilePos topPos = 0;
    uint16_t topOffset = 0;
    bool topOffsetStale = true;
    FilePos nextLinePos = 0;
    uint16_t nextLineOffset = 0;
    uint16_t buildOffset = 0;
    uint16_t columnOffset = 0;
    FilePos lastTopPos = 0;
    uint16_t lastColumnOffset = 0;
    uint16_t lastLeftMargin = 0;
    FilePos bytePos = 0;
    uint16_t cutRest = 0;

    // Working fields of the backward step.
    uint16_t prevLineOffset = 0;  // block offset of the start of the previous screen line
    uint16_t backFrom = 0;        // block offset of the top for the backward search
    FilePos oldTop = 0;           // the top before the step
    uint8_t percentAsked = 0;     // the last percent position chosen in the position menu
    bool matchShown = false;      // a search match is marked on the page (a move clears it)

    // A move that reads block after block stops at a key (see MoveStopAsked).
    bool moveWatched = false;     // a move command runs
    bool moveStopped = false;     // a key came: the move shows the page as it stands
    uint32_t moveReadsFrom = 0;   // FileWindow::blocksRead when the move began
    WalkedRows walked;            // rows a step up walked (Wrap mode)
    // The top the last build from the file started at, and the layout it was
    // built in: a rebuild of that top in another layout first moves it to the
    // start of its row in the new one (MoveTopToRowStart).
    FilePos laidOutTop = kNoPos;
    RowLayout laidOutLayout;

    // Modes.
    bool hexMode = false;
    // Struck characters and SGR sequences shown as the look they ask for
    // (view/sgr_filter): chosen when a file is opened, switched by a key.
    bool styleFilter = false;
    bool fullScreen = false;
    Flag remote = kOff;

    ScreenGeometry geometry;
    PageBuffers page;

    // The drawing of what stands around the page, installed at the start.
    ScreenHooks screen;
};

}  // namespace morlanta
