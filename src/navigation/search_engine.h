// The search through the whole file: block after block from the top of the
// page, each block overlapping the last by the pattern's length, once around
// to the start of the file. The blocks are read ahead about ten at a time
// (one large read of 256 KiB); only the block where the search stops is read
// into the file window, which then holds what reading block after block
// would have left there. Esc is noticed once per large read.
#pragma once

#include "core/bytes.h"
#include "navigation/search_regex.h"
#include "navigation/search_scan.h"

namespace morlanta {

struct Viewer;

// Failed: the regular expression could not be compiled or gave up (the
// message says why).
enum class SearchOutcome { Found, NotFound, Cancelled, Failed };
enum class SearchDirection { Forward, Backward };

// How far a search goes: once around the file, back to the top it started
// from (the search of the dialog and F3), or forward only, taking the
// matches that start before a bound (the scans of the filtered view).
struct SearchReach {
    bool wrap = true;
    FilePos limit = kNoPos;  // forward only: no match at or past it
};
constexpr SearchReach ForwardTo(FilePos limit) { return SearchReach{false, limit}; }

// One form of the pattern: the pattern prepared for a character set.
struct SearchForm {
    const SearchPattern* pattern = nullptr;
    uint8_t charset = 0;
};
// The forms a search looks for together, all in one walk of the file: the
// one of the file's set, or with "All character sets" one for each set
// (those that find the same bytes once), the file's own set first.
constexpr int kMaxSearchForms = 6;
struct SearchForms {
    SearchForm form[kMaxSearchForms];
    int count = 0;
    // The forms of the 8-bit sets (a bit for each index), scanned together
    // through the filter where it could be made; each form by itself otherwise.
    const SetsFilter* filter = nullptr;
    unsigned filtered = 0;
    bool Filtered(int i) const { return filter != nullptr && (filtered & (1u << i)) != 0; }
};
inline SearchForms OneForm(const SearchPattern& p, uint8_t charset) {
    SearchForms f;
    f.form[0] = SearchForm{&p, charset};
    f.count = 1;
    return f;
}
// The patterns the forms point to, made in place.
struct AllSetsPatterns {
    SearchPattern patterns[kMaxSearchForms];
    SearchForms forms;
    SetsFilter filter;
    AllSetsPatterns() = default;
    AllSetsPatterns(const AllSetsPatterns&) = delete;
    AllSetsPatterns& operator=(const AllSetsPatterns&) = delete;
};

// Searches from `scanFrom`, an offset in the block that holds topPos (the
// block held, for a forward search). On Found, `match` is the file position
// of the match's first byte.
SearchOutcome RunSearch(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match,
                        SearchReach reach = SearchReach{});
// Searches towards the start of the file for the last match that starts
// before `before`, block after block, each block overlapping the one after
// it by the pattern's longest form; past the start of the file it goes on
// from the end of the file down to `before` (the match at `before` itself
// included, so that coming back to the only match is a find). Esc, the
// progress and the large reads (ending with the block they serve) are those
// of the forward search. On Found the file window holds the match.
SearchOutcome RunSearchBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match);
// The scan of the search over bytes in memory, in the set the pattern was
// made for: the first offset in data[from, length) where a whole match
// stands (before the whole-word test), or -1.
long FindInBytes(const SearchPattern& p, const uint8_t* data, size_t from, size_t length);
// Both walks for several forms at once: the first (or last) place where a
// form matches; `which` is its index in `forms`.
SearchOutcome RunSearchForms(Viewer& v, const SearchForms& forms, uint16_t scanFrom, FilePos& match, int& which,
                             SearchReach reach = SearchReach{});
SearchOutcome RunSearchBackwardForms(Viewer& v, const SearchForms& forms, FilePos before, FilePos& match,
                                     int& which);
// The bytes of the file that the match just found at `match` takes: the
// pattern's length in the 8-bit sets, its characters' bytes in UTF-8.
int MatchLength(const Viewer& v, const SearchPattern& p, FilePos match);
// A pattern (CP 866, NUL-terminated) with the search options of the
// settings, prepared for the file's set; false for an empty one.
bool PreparePattern(const Viewer& v, const uint8_t* text, SearchPattern& p);
// The search options and string of the settings, as a prepared pattern.
bool PrepareFromSettings(Viewer& v, SearchPattern& p);
// The forms the settings ask for: the file's set alone, or with "All
// character sets" each of the six, the file's set first and a set whose
// form finds exactly the bytes an earlier one finds left out.
bool PrepareFormsFromSettings(Viewer& v, AllSetsPatterns& all);
// Whether two patterns of the 8-bit sets take the same bytes at every place.
bool SameBytes(const SearchPattern& a, const SearchPattern& b);

// The search string of the settings as a regular expression, compiled for
// the file's set with the options; false with the message.
bool PrepareRegexFromSettings(Viewer& v, RegexMessage& problem);
// Searches the prepared regular expression from topPos, once around as
// RunSearch does: each block comes with the context before the first place
// a match may start, and a match the block's end cuts makes the next block
// start where it does. On Found, the match is [match, match + length).
SearchOutcome RunRegexSearch(Viewer& v, FilePos& match, FilePos& length, RegexMessage& problem);
// The prepared regular expression towards the start of the file: the last
// place before `before` where a match starts, block after block back to the
// start, then from the end of the file down to `before`; a match that a
// block's end cuts is looked at again from its start. On Found, the match
// is [match, match + length) and the file window holds its start.
SearchOutcome RunRegexSearchBackward(Viewer& v, FilePos before, FilePos& match, FilePos& length,
                                     RegexMessage& problem);

}  // namespace morlanta
