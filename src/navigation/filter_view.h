// The filtered view: the page made of only the lines that hold a pattern
// (or only those that do not), each line built on its own by the page
// builder and its rows put one after another; the moves of the view among
// those lines; the dialog that sets the pattern; the search within them.
// Nothing of it runs while no filter is on.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "navigation/filter_scan.h"
#include "navigation/search_engine.h"
#include "view/filter_state.h"

namespace morlanta {

struct Viewer;

// &: the dialog. A pattern shows only its lines (or, with Invert, only the
// others); an empty one, or Esc, takes the filter off, the top line kept.
void FilterCommand(Viewer& v);
// The filter off: every line shows again from the line that was on top.
void TakeFilterOff(Viewer& v);

// Builds and shows the filtered page from the view's top, which becomes the
// first line at or after it that the filter shows (or the last one before
// it). With shiftBar, spaces and the substitutes show as they are.
LineFind ShowFilteredPage(Viewer& v, bool shiftBar);

// The moves the view's commands hand over while a filter is on.
FilteredMoves FilteredMovesOf();

// Whether the line that holds p is one the filter shows.
bool LineShown(Viewer& v, FilePos p);
// The search within the shown lines: a match in a line the filter hides is
// passed over. Forward from scanFrom (an offset in the block that holds the
// top) to the end of the file, then from its start back to the top.
SearchOutcome SearchShownLines(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match);
// The same towards the start of the file from `before`, then from the end
// back down to it.
SearchOutcome SearchShownLinesBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match);
// The match found: its line on top of the filtered page, its cells marked.
void ShowFoundMatchInFilter(Viewer& v, FilePos m, int length);

}  // namespace morlanta
