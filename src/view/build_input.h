// The inputs of one page build in one record: the block it reads, the options
// that shape the page, the geometry, the colours and the range of a search
// match to note. The builder reads nothing else, so a test can build a page
// from a record filled by hand.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

// What one page build is for. Only Show touches the screen; the others leave
// the page buffers uncleared and write no highlighting.
enum class BuildMode {
    Show,       // clear the page, build it whole with highlighting, copy it to the screen with the top line
    FirstLine,  // stop once the start of the second screen line is noted; cells get characters only
    Silent,     // build the whole page to learn where it ends (and the cut rest, the match cells); characters only
    Layout,     // build the whole page into the buffers with positions but without highlighting
};

// The block of the file window, read in place.
struct BuildBlock {
    const uint8_t* data = nullptr;
    uint16_t length = 0;
    FilePos windowStart = 0;   // the file position of data[0]
    FilePos fileSize = 0;
    FilePos emptyBlockPos = 0;  // an empty block (a read that found nothing): the position the read was asked for
};

// The options that shape the page, as plain switches.
struct BuildOptions {
    bool wrap = true;
    bool wordWrap = false;
    bool textFilter = true;
    bool tabulation = true;
    bool htmlFilter = false;
    bool htmlTagsOnly = false;  // the HTML filter hides tags only: comments, scripts, styles and the head show
    // Struck characters and SGR sequences shown as bold, underline and
    // colours (view/sgr_filter); textStyles: the screen shows the cells'
    // bold and underline, else such text takes the number and string colours.
    bool styleFilter = false;
    bool textStyles = true;
    uint8_t charset = 0;      // the file's character set (CharsetId)
    // An 8-bit set with lines of UTF-8 among its own: a line that is valid
    // UTF-8 and holds a multi-byte character is shown as UTF-8.
    bool mixedLines = false;
    uint16_t tabSize = 8;     // held to 2..widestTab by the builder (a damaged file may hold any value)
    uint16_t widestTab = 16;  // the keys' limit; the colour dialog's sample uses wider stops
    uint16_t leftMargin = 0;  // held to 20 by the builder

    // Highlighting, and the classes it colours.
    bool highlight = false;
    bool visibleSpaces = false;
    bool hlComment = false;
    bool hlStrings = false;
    bool hlNumbers = false;
    bool hlHex = false;
    bool hlPseudoGraphic = false;
    bool hlBoxLine = false;
    bool hlControl = false;
    bool hlSymbols = false;
    bool shiftBarShown = false;  // the Shift bar is up: spaces and the 00h/FFh substitutes show as they are
};

struct BuildGeometry {
    uint16_t cols = 80;          // cells of one row: the screen's columns
    uint16_t textCells = 0;      // cells of the page: text rows x cols
    uint16_t columnOffset = 0;   // UnWrap: columns of each line scrolled out at the left
    uint16_t firstTextRow = 1;   // the screen row of the page's first row (0 in full screen)
};

// The attributes the builder writes; the highlight classes have their own.
struct BuildColours {
    uint8_t text = 0;
    uint8_t stopper = 0;
    uint8_t control = 0;
    uint8_t number = 0;
    uint8_t comment = 0;
    uint8_t string = 0;
    uint8_t symbol = 0;
    uint8_t pseudo = 0;
    uint8_t box = 0;
};

// Long lines. A line that runs on for kLineReach bytes without an LF is cut
// at the file positions that are multiples of the spacing: a cut ends the row
// (and in UnWrap mode the line) as a line end would, and the bytes after it
// start afresh. Whether a cut is made depends only on the kLineReach bytes
// before it, so the rows of a long line depend only on the bytes since its
// last cut: a step up reads a bounded part of the file however long the line
// is, and comes down again to the same rows. Lines shorter than kLineReach
// are never cut.
constexpr FilePos kLineReach = 10000;
constexpr FilePos kWrapCutSpacing = 10000;
// UnWrap mode shows one row per piece of a long line: pieces this short keep
// a page of them, and the reach before it, within one or two blocks.
constexpr FilePos kUnWrapCutSpacing = 500;

struct LineCuts {
    FilePos spacing = 0;  // 0: no cuts (a text put in the block's place, the tests' blocks)
    // The last LF among the kLineReach bytes before the page's top (kNoPos:
    // none), where the block the page starts in does not hold them all; the
    // build asks for it (see BuildResume::cutQuestion) when a cut needs it.
    bool beforeTopKnown = false;
    FilePos lfBeforeTop = kNoPos;
};

// A search match whose cells the build notes: the file positions of its
// first byte and of the byte after it (held to the file's last byte).
struct MatchRange {
    bool note = false;
    FilePos first = 0;
    FilePos end = 0;
};

struct BuildInput {
    BuildBlock block;
    BuildOptions options;
    BuildGeometry geometry;
    BuildColours colours;
    MatchRange match;
    LineCuts cuts;
};

}  // namespace morlanta
