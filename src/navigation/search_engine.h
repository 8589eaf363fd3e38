// The search through the whole file: block after block from the top of the
// page, each block overlapping the last by the pattern's length, once around
// to the start of the file. The blocks are read ahead about ten at a time
// (one large read of 256 KiB); only the block where the search stops is read
// into the file window, which then holds what reading block after block
// would have left there. Esc is noticed once per large read.
#pragma once

#include "core/bytes.h"
#include "navigation/search_scan.h"

namespace morlanta {

struct Viewer;

enum class SearchOutcome { Found, NotFound, Cancelled };
enum class SearchDirection { Forward, Backward };

// Searches from `scanFrom`, an offset in the block that holds topPos. On
// Found, `match` is the file position of the match's first byte.
SearchOutcome RunSearch(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match);
// Searches towards the start of the file for the last match that starts
// before `before`, block after block, each block overlapping the one after
// it by the pattern's longest form; past the start of the file it goes on
// from the end of the file down to `before` (the match at `before` itself
// included, so that coming back to the only match is a find). Esc, the
// progress and the large reads (ending with the block they serve) are those
// of the forward search. On Found the file window holds the match.
SearchOutcome RunSearchBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match);
// The bytes of the file that the match just found at `match` takes: the
// pattern's length in the 8-bit sets, its characters' bytes in UTF-8.
int MatchLength(const Viewer& v, const SearchPattern& p, FilePos match);
// The search options and string of the settings, as a prepared pattern.
bool PrepareFromSettings(Viewer& v, SearchPattern& p);

}  // namespace morlanta
