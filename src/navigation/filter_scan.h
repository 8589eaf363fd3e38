// The scans of the filtered view. A line is the bytes up to and with its LF
// (the last one may have none). The lines the filter shows are found with
// the search's scan: the next match, then the line that holds it; for the
// lines without the pattern, the lines before the next match. Scans go
// forward only; the lines before a place are found by scanning stretches
// before it, each twice as long as the last, so nothing is kept of the
// file but the count of one stretch of it.
#pragma once

#include "core/bytes.h"
#include "navigation/search_scan.h"
#include "view/filter_state.h"

namespace morlanta {

struct Viewer;

// The filter's pattern with the search's options and the file's set, and
// which lines it shows.
struct FilterPattern {
    SearchPattern search;
    bool inverted = false;
};
// False when the filter has no pattern.
bool PrepareFilterPattern(Viewer& v, FilterPattern& p);

enum class LineFind { Found, None, Cancelled };

// The start of the line that holds p, not looked for below `floor`.
FilePos LineStartOf(Viewer& v, FilePos p, FilePos floor);
// The start of the line after the one that holds p (the byte after the
// next LF from p on), at most `limit`, at most the file's size.
FilePos NextLineStart(Viewer& v, FilePos p, FilePos limit);

// The first line the filter shows that starts at or after `from` (a line
// start) and before `limit` (a line start or the file's size): its start
// and the start of the line after it. Esc (the search's) cancels.
LineFind NextShownLine(Viewer& v, const FilterPattern& p, FilePos from, FilePos limit, FilePos& line,
                       FilePos& lineEnd);

// The last `want` (at most kFilterPageLines) lines the filter shows that
// start before `before` (a line start), oldest first; `count` may come out
// below `want` near the start of the file.
LineFind ShownLinesBefore(Viewer& v, const FilterPattern& p, FilePos before, int want, FilePos* starts, int& count);

// The last lines a scan met, as many as a page may show.
struct LastLines {
    explicit LastLines(int want);
    void Add(FilePos line);
    // Oldest first; returns how many.
    int CopyOut(FilePos* out) const;

    int want, kept = 0, next = 0;
    FilePos at[kFilterPageLines];
};

// What a long scan does between its large reads: the progress shown and a
// key looked for; false stops the scan.
struct ScanGoesOn {
    bool (*check)(Viewer& v, FilePos readTo) = nullptr;
};

// Every shown line from `from` (a line start) to the end of the file, each
// counted, the last of them kept. Where the string alone tells a line
// (without whole words, Invert or a "?" that might take a line end) the
// file is searched in large reads that end at a line end, in place;
// otherwise line by line. Cancelled where the check stops it.
LineFind ShownLinesToEnd(Viewer& v, const FilterPattern& p, FilePos from, LastLines& last, ScanGoesOn goesOn);

// The counted stretch and the memo start afresh (a new pattern, a file of
// another size).
void ForgetFilterScans(Viewer& v);

}  // namespace morlanta
