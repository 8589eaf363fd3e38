// The filtered view: the text shown as only the lines that hold a pattern
// (or only those that do not). Nothing here is a table of the file's lines:
// the view knows the lines of the page it shows, one stretch of the file it
// has counted the shown lines of, and the last match a scan met; everything
// else is found again as the view moves.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/view_state.h"

namespace morlanta {

struct Viewer;

constexpr int kFilterTextSize = 57;  // the pattern, as long as the search string, NUL-terminated
constexpr int kFilterPageLines = 256;  // at most one line a row

// The moves of the text view while a filter is on, installed at the start:
// the view's commands hand themselves to them (one test per command).
struct FilteredMoves {
    bool (*lineDown)(Viewer&) = nullptr;
    bool (*lineUp)(Viewer&) = nullptr;
    bool (*pageDown)(Viewer&) = nullptr;
    bool (*pageUp)(Viewer&) = nullptr;
    void (*tenPagesDown)(Viewer&) = nullptr;
    void (*tenPagesUp)(Viewer&) = nullptr;
    void (*startOfFile)(Viewer&) = nullptr;
    void (*endOfFile)(Viewer&) = nullptr;
};

// The lines the page shows: where each starts and how many rows it took.
struct FilteredPage {
    FilePos top = kNoPos;  // the top the page was built from
    int lines = 0;
    FilePos starts[kFilterPageLines];
    uint16_t rows[kFilterPageLines];
    FilePos afterLast = 0;  // where the line after the page's last line begins its search
    bool lastCut = false;   // the last line had more rows than the page had room for
};

// A stretch of the file whose shown lines have all been counted: the top
// line tells the count, and whether the stretch is the whole file.
struct FilterTally {
    FilePos from = 0, to = 0;  // the line starts in [from, to) are counted
    uint64_t lines = 0;
};

// The last match a scan found, with the stretch it searched: a scan that
// starts again within that stretch has the same next match (or none up to
// the same bound) without searching again.
struct MatchMemo {
    bool valid = false;
    FilePos from = 0;
    FilePos match = kNoPos;  // kNoPos: none before `limit`
    FilePos limit = 0;
};

struct FilterState {
    bool on = false;
    bool inverted = false;  // the lines that do not hold the pattern
    bool askInverted = false;  // Invert as the dialog shows it, until Enter
    uint8_t text[kFilterTextSize] = {};  // CP 866, NUL-terminated
    FilePos topBefore = 0;     // the top when the filter went on: taken off, the view goes back there
    FilePos sizeSeen = 0;      // the file's size the tally and the memo were made for
    uint32_t optionsSeen = 0;  // the set and the search's options they were made with
    FilteredPage page;
    FilterTally tally;
    MatchMemo memo;
    PageBuffers lineCells;     // one line built on its own, before its rows go onto the page
    FilteredMoves moves;
};

}  // namespace morlanta
