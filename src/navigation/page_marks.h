// Marks on the page as it is drawn: every other match of the last search in
// a quieter colour than the current one, and up to nine words marked at once,
// each in its own colour. A page drawn with nothing to mark costs a test.
#pragma once

#include <cstdint>

#include "navigation/search_scan.h"

namespace morlanta {

struct Viewer;

constexpr int kMarkedWordSlots = 9;

struct MarkedWords {
    int count = 0;
    uint8_t text[kMarkedWordSlots][kSearchMaxLength];  // CP 866, as the search takes a pattern
    uint8_t length[kMarkedWordSlots] = {};
    bool matchCase[kMarkedWordSlots] = {};
    // The matches of the last search are marked on every page from the
    // time it found one until the marks are cleared.
    bool searchMarked = false;
    SearchPattern scratch;  // the pattern of the mark being drawn
};

// The attribute of the n-th marked word (0..8) over a cell of `attr`.
uint8_t MarkedWordAttr(int n);

// Marks the page just copied to the screen (the view's page hook).
void MarkPage(Viewer& v);
// Adds the word under the mouse pointer, else the search string, as the next
// mark (the oldest gives way once nine are marked); one marked already is
// taken off instead.
void MarkWordCommand(Viewer& v);
// Takes every mark off, and the marks of the last search's other matches
// until the next search.
void ClearMarksCommand(Viewer& v);

}  // namespace morlanta
