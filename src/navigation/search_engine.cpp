#include "navigation/search_engine.h"

#include <algorithm>

#include "chrome/top_line.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "files/read_ahead.h"
#include "navigation/search_strip.h"
#include "navigation/search_utf8.h"
#include "ui/cell_output.h"
#include "view/sgr_filter.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The top-line progress of the search: where it stands, once it has read a
// few blocks or wrapped (to the start going forward, to the end going back).
void ShowProgress(Viewer& v, FilePos readPos, SearchDirection direction) {
    const SearchState& s = v.search;
    const char* text = nullptr;
    if (s.wrapped) {
        text = direction == SearchDirection::Forward ? " Continue from start of file...   "
                                                     : " Continue from end of file...     ";
    } else if (s.blocksRead > 5) {
        text = "Searching from current position   ";
    }
    if (text != nullptr) DrawTopProgress(v, text, readPos);
}

// The neighbour of a match for the whole-word test: from the block, from the
// file when it lies outside the block, and a separator beyond the file's ends.
bool NeighbourIsWord(Viewer& v, int64_t offset, uint8_t charset) {
    const FileWindow& f = v.file;
    int64_t pos = static_cast<int64_t>(f.windowStart) + offset;
    if (pos < 0 || pos >= static_cast<int64_t>(f.fileSize)) return false;
    uint8_t b = offset >= 0 && offset < f.blockLength ? f.data[offset]
                                                      : ReadFileByteAt(v.file, v.system, static_cast<FilePos>(pos));
    return IsSearchWordChar(ToCp866(charset, b));
}

// A byte of the file at a block offset (which may lie outside the block); false beyond the file's ends.
bool FileByte(Viewer& v, int64_t offset, uint8_t& b) {
    const FileWindow& f = v.file;
    const int64_t pos = static_cast<int64_t>(f.windowStart) + offset;
    if (pos < 0 || pos >= static_cast<int64_t>(f.fileSize)) return false;
    b = offset >= 0 && offset < f.blockLength ? f.data[offset]
                                              : ReadFileByteAt(v.file, v.system, static_cast<FilePos>(pos));
    return true;
}

// The UTF-8 character of the file that starts at `offset` (or, looking back,
// the one that ends just before it) is a word character.
bool Utf8NeighbourIsWord(Viewer& v, int64_t offset, bool before) {
    int64_t start = offset;
    if (before) {
        // The first byte of the character that holds the byte before `offset`,
        // read with the three bytes of the file on each side of that byte.
        const int64_t last = offset - 1;
        const int64_t first = std::max(last - 3, -static_cast<int64_t>(v.file.windowStart));
        if (last < first) return false;
        uint8_t around[7];
        int got = 0;
        while (first + got <= last + 3 && FileByte(v, first + got, around[got])) ++got;
        if (got <= last - first) return false;
        start = last - Utf8BackToStart(around + (last - first), around, around + got);
    }
    uint8_t bytes[4] = {};
    int n = 0;
    while (n < 4 && FileByte(v, start + n, bytes[n])) ++n;
    if (n == 0) return false;
    FileChar c = DecodeUtf8Char(bytes, bytes + n);
    if (before && c.length != offset - start) return false;  // a stray byte
    if (c.substitute) return Utf8SubstituteIsWordChar(bytes, c.length);
    return IsSearchWordChar(c.ch);
}

bool WholeWord(Viewer& v, const SearchForm& form, long at) {
    const SearchPattern& p = *form.pattern;
    const int length = p.length;
    if (p.utf8) {
        const int bytes = Utf8MatchBytes(p, v.file.data, static_cast<size_t>(at), v.file.blockLength);
        return !Utf8NeighbourIsWord(v, at, true) && !Utf8NeighbourIsWord(v, static_cast<int64_t>(at) + bytes, false);
    }
    return !NeighbourIsWord(v, static_cast<int64_t>(at) - 1, form.charset) &&
           !NeighbourIsWord(v, static_cast<int64_t>(at) + length, form.charset);
}


long FindInThisBlock(const SearchPattern& p, const FileWindow& f, long from) {
    return FindInBytes(p, f.data, static_cast<size_t>(from), f.blockLength);
}

// The first place from `from` in the file window's block where the form
// matches and passes the whole-word test when it is on; -1 where none does.
long FirstAccepted(Viewer& v, const SearchForm& form, long from, bool wholeWords) {
    long at = from;
    while ((at = FindInThisBlock(*form.pattern, v.file, at)) >= 0) {
        if (!wholeWords || WholeWord(v, form, at)) return at;
        ++at;
    }
    return -1;
}

// The places of the filtered forms in data[from, length): each place both
// anchors of the filter hold, and there the first filtered form that
// matches and that `accept` takes (its index in `which`), given to `take`
// in order until it says to stop.
template <typename Accept, typename Take>
void FilteredPlaces(const SearchForms& forms, const uint8_t* data, size_t from, size_t length, const Accept& accept,
                    const Take& take) {
    int first = 0;
    while (!forms.Filtered(first)) ++first;
    const auto patternLength = static_cast<size_t>(forms.form[first].pattern->length);
    if (patternLength == 0 || length < patternLength) return;
    const size_t end = length - patternLength + 1;
    for (size_t i = from; i < end;) {
        const long c = FindSetsCandidate(*forms.filter, data, i, end);
        if (c < 0) return;
        const auto at = static_cast<size_t>(c);
        for (int f = 0; f < forms.count; ++f) {
            if (!forms.Filtered(f) || !MatchesPlace(*forms.form[f].pattern, data, at) || !accept(f, at)) continue;
            if (!take(at, f)) return;
            break;
        }
        i = at + 1;
    }
}

// The first place of any form; `which` gets the form (the first of the
// forms where two match at one place).
long FirstAcceptedOfForms(Viewer& v, const SearchForms& forms, long from, bool wholeWords, int& which) {
    long best = -1;
    const auto better = [&](long at, int i) {
        if (at >= 0 && (best < 0 || at < best || (at == best && i < which))) {
            best = at;
            which = i;
        }
    };
    if (forms.filter != nullptr) {
        const auto accept = [&](int f, size_t at) {
            return !wholeWords || WholeWord(v, forms.form[f], static_cast<long>(at));
        };
        FilteredPlaces(forms, v.file.data, static_cast<size_t>(from), v.file.blockLength, accept,
                       [&](size_t at, int f) {
                           better(static_cast<long>(at), f);
                           return false;
                       });
    }
    for (int i = 0; i < forms.count; ++i) {
        if (!forms.Filtered(i)) better(FirstAccepted(v, forms.form[i], from, wholeWords), i);
    }
    return best;
}

// Whether a form stands anywhere in data[from, length).
bool AnyFormIn(const SearchForms& forms, const uint8_t* data, size_t from, uint32_t length) {
    bool any = false;
    if (forms.filter != nullptr) {
        FilteredPlaces(forms, data, from, length, [](int, size_t) { return true; }, [&](size_t, int) {
            any = true;
            return false;
        });
    }
    for (int i = 0; i < forms.count && !any; ++i) {
        if (!forms.Filtered(i) && FindInBytes(*forms.form[i].pattern, data, from, length) >= 0) any = true;
    }
    return any;
}

// The blocks overlap by the longest form a form of the pattern can take.
FilePos LongestForm(const SearchForms& forms) {
    FilePos longest = 0;
    for (int i = 0; i < forms.count; ++i) {
        const SearchPattern& p = *forms.form[i].pattern;
        longest = std::max(longest, static_cast<FilePos>(p.utf8 ? 4 * p.length : p.length));
    }
    return longest;
}

// The text view with the overstrike and colour filter compares the text
// without its sequences; the hex view compares the bytes as they are.
bool StripsSequences(const Viewer& v) { return v.view.styleFilter && !v.view.hexMode; }

// Esc, once per block; other keys are dropped.
bool EscPressed(Viewer& v) {
    if (!v.console.KeyWaiting()) return false;
    return CharCode(v.console.ReadKey()) == 0x1B;
}

}  // namespace

long FindInBytes(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    return p.utf8 ? FindUtf8InBlock(p, data, from, length) : FindInBlock(p, data, from, length);
}

int MatchLength(const Viewer& v, const SearchPattern& p, FilePos match) {
    const FileWindow& f = v.file;
    if (StripsSequences(v) && v.search.stripped.matchPos == match) return static_cast<int>(v.search.stripped.matchLength);
    if (!p.utf8 || !InBlock(f, match)) return p.length;
    return Utf8MatchBytes(p, f.data, match - f.windowStart, f.blockLength);
}

namespace {

// A pattern (CP 866, NUL-terminated) with the search options of the
// settings as a pattern for `charset`; false for an empty one.
bool PrepareForSet(const SettingsBlock& s, uint8_t charset, const uint8_t* text, SearchPattern& p) {
    int length = 0;
    while (length < kSearchMaxLength && text[length] != 0) ++length;
    if (length == 0) return false;
    if (IsMultiByte(charset)) {
        PrepareUtf8Pattern(p, text, length, IsOn(s.optMatchCase), IsOn(s.optMask));
    } else {
        PrepareSearchPattern(p, text, length, charset, IsOn(s.optMatchCase), IsOn(s.optMask));
    }
    return true;
}

// The bytes a pattern of an 8-bit set takes at place j.
bool Takes(const SearchPattern& p, int j, int b) { return p.any[j] || p.key[b] == p.chars[j]; }

}  // namespace

bool PreparePattern(const Viewer& v, const uint8_t* text, SearchPattern& p) {
    return PrepareForSet(v.settings, v.settings.charset, text, p);
}

bool PrepareFromSettings(Viewer& v, SearchPattern& p) { return PreparePattern(v, v.settings.searchText, p); }

bool SameBytes(const SearchPattern& a, const SearchPattern& b) {
    if (a.utf8 || b.utf8 || a.length != b.length) return false;
    for (int j = 0; j < a.length; ++j) {
        for (int c = 0; c < 256; ++c) {
            if (Takes(a, j, c) != Takes(b, j, c)) return false;
        }
    }
    return true;
}

bool PrepareFormsFromSettings(Viewer& v, AllSetsPatterns& all) {
    const SettingsBlock& s = v.settings;
    SearchForms& forms = all.forms;
    forms.count = 0;
    if (!PrepareForSet(s, s.charset, s.searchText, all.patterns[0])) return false;
    forms.form[forms.count++] = SearchForm{&all.patterns[0], s.charset};
    if (!IsOn(s.optAllCharsets)) {
        // Mixed lines: the lines of UTF-8 among those of the 8-bit set are
        // searched in the pattern's UTF-8 form too; the view keeps its set.
        if (IsOn(s.optMixedLines) && !IsMultiByte(s.charset)) {
            PrepareForSet(s, kCharsetUtf8, s.searchText, all.patterns[1]);
            forms.form[forms.count++] = SearchForm{&all.patterns[1], s.charset};
        }
        return true;
    }
    for (uint8_t set = 0; set < kCharsetCount; ++set) {
        if (set == s.charset) continue;
        SearchPattern& p = all.patterns[forms.count];
        PrepareForSet(s, set, s.searchText, p);
        bool same = false;
        for (int i = 0; i < forms.count && !same; ++i) same = SameBytes(*forms.form[i].pattern, p);
        if (!same) forms.form[forms.count++] = SearchForm{&p, set};
    }
    // The forms of the 8-bit sets go through one scan where they can.
    const SearchPattern* eightBit[kMaxSearchForms];
    unsigned which = 0;
    int n = 0;
    for (int i = 0; i < forms.count; ++i) {
        if (forms.form[i].pattern->utf8) continue;
        eightBit[n++] = forms.form[i].pattern;
        which |= 1u << i;
    }
    if (n >= 2 && PrepareSetsFilter(all.filter, eightBit, n)) {
        forms.filter = &all.filter;
        forms.filtered = which;
    }
    return true;
}

namespace {

// The blocks the search walks, as the block reads of the file window give
// them one after another; each one either is the file window's block or
// stands in the read-ahead, whose large reads take the place of the block
// reads wherever a whole block of 25,000 bytes lies before the file's end.
struct WalkBlock {
    FilePos start = 0;               // the file position of its first byte
    FilePos next = 0;                // where the block read after it starts (nextReadPos)
    const uint8_t* data = nullptr;   // its bytes
    uint32_t length = 0;
    bool inWindow = true;            // the file window holds it
};

WalkBlock TheFileWindow(const FileWindow& f) {
    return WalkBlock{f.windowStart, f.nextReadPos, f.data, f.blockLength, true};
}

// The progress of a walk: the top line shows the last block passed. It is
// written when Esc is looked for and when the walk ends, as the screen shows
// it only then.
struct WalkProgress {
    Viewer& v;
    SearchDirection direction;
    bool due = false;
    FilePos at = 0;

    void Passed(FilePos p) {
        due = true;
        at = p;
    }
    void Show() {
        if (due) ShowProgress(v, at, direction);
        due = false;
    }
};

// A walk begins from `startPos`: nothing of the last walk's end holds.
void BeginWalk(SearchState& s, FilePos startPos) {
    s.cancelled = false;
    s.wrapped = false;
    s.blocksRead = 0;
    s.beepArmed = false;
    s.newBlockLoaded = false;
    s.startPos = startPos;
}

// Where the walk stops: a block read ahead becomes the file window's block,
// so that the window holds what the block reads would have left there.
void Settle(Viewer& v, const WalkBlock& b, WalkProgress& progress) {
    if (!b.inWindow) LoadBlockAt(v.file, v.system, b.start);
    progress.Show();
}

// The blocks are read ahead in whole blocks, overlapping as the walk has them.
uint32_t ReadAheadSpan(FilePos overlap) {
    const uint32_t step = kBlockSize - static_cast<uint32_t>(overlap);
    return kBlockSize + (kReadAheadSize - kBlockSize) / step * step;
}

// The block that starts at `start`, read ahead where it can be; otherwise
// (the last block of the file, a large read that failed or came short) it
// is loaded into the file window as before.
WalkBlock NextBlock(Viewer& v, FilePos start, FilePos overlap) {
    FileWindow& f = v.file;
    ReadAhead& r = v.search.readAhead;
    if (start < f.fileSize && f.fileSize - start > kBlockSize) {
        bool held = ReadAheadHolds(r, start, kBlockSize);
        if (!held) {
            const FilePos left = f.fileSize - start;
            const uint32_t span = ReadAheadSpan(overlap);
            held = FillReadAhead(f, v.system, r, start, left < span ? static_cast<uint32_t>(left) : span) &&
                   ReadAheadHolds(r, start, kBlockSize);
        }
        if (held) return WalkBlock{start, start + kBlockSize, r.bytes.get() + (start - r.start), kBlockSize, false};
    }
    LoadBlockAt(v.file, v.system, start);
    return TheFileWindow(f);
}

}  // namespace

SearchOutcome RunSearch(Viewer& v, const SearchPattern& p, uint16_t scanFrom, FilePos& match, SearchReach reach) {
    int which = 0;
    return RunSearchForms(v, OneForm(p, v.settings.charset), scanFrom, match, which, reach);
}

SearchOutcome RunSearchBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match) {
    int which = 0;
    return RunSearchBackwardForms(v, OneForm(p, v.settings.charset), before, match, which);
}

SearchOutcome RunSearchForms(Viewer& v, const SearchForms& allForms, uint16_t scanFrom, FilePos& match, int& which,
                             SearchReach reach) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    BeginWalk(s, v.view.topPos);
    const bool wholeWords = IsOn(v.settings.optWholeWords);
    // With the overstrike and colour filter on, the text is compared
    // without its sequences (search_strip), in the file's own set.
    const bool strip = StripsSequences(v);
    s.stripped.start = kNoPos;
    const SearchForms own = OneForm(*allForms.form[0].pattern, allForms.form[0].charset);
    const SearchForms& forms = strip ? own : allForms;
    const SearchPattern& p = *forms.form[0].pattern;
    const uint8_t charset = forms.form[0].charset;
    // The blocks overlap by the longest form the pattern can take: with the
    // filter, every character struck three times over, and room for a few
    // sequences between them.
    const FilePos longest = LongestForm(forms);
    const FilePos overlap = strip ? 3 * longest + 4 * kSgrMaxLength : longest;
    // The first place from `at` in the window that a form takes, and the form.
    const auto findInWindow = [&](long at) {
        if (!strip) return FirstAcceptedOfForms(v, forms, at, wholeWords, which);
        which = 0;
        const bool final = f.windowStart + f.blockLength >= f.fileSize;
        return FindStripped(s.stripped, p, f.data, f.windowStart, f.blockLength, final, static_cast<size_t>(at),
                            wholeWords ? StrippedWholeWord : nullptr, charset);
    };
    WalkProgress progress{v, SearchDirection::Forward};
    WalkBlock block = TheFileWindow(f);
    size_t from = scanFrom;
    for (;;) {
        if (block.inWindow) {
            const long at = findInWindow(static_cast<long>(from));
            if (at >= 0 && !reach.wrap && f.windowStart + static_cast<FilePos>(at) >= reach.limit) {
                progress.Show();
                return SearchOutcome::NotFound;
            }
            if (at >= 0) {
                s.scanCount = static_cast<uint16_t>(at - static_cast<long>(s.newBlockLoaded ? 0 : scanFrom) + 1);
                match = f.windowStart + static_cast<FilePos>(at);
                progress.Show();
                return SearchOutcome::Found;
            }
        } else if (strip ? FindStripped(s.stripped, p, block.data, block.start, block.length, false, 0, nullptr, charset) >= 0
                         : AnyFormIn(forms, block.data, 0, block.length)) {
            // Where the pattern stands, the block is read into the file
            // window and scanned there in full, the whole-word test included.
            LoadBlockAt(v.file, v.system, block.start);
            block = TheFileWindow(f);
            from = 0;
            continue;
        }
        // Esc is looked for after every block of the file window and once
        // per large read, before the next one.
        const bool lookForEsc = block.inWindow || !ReadAheadHolds(s.readAhead, block.next - overlap, kBlockSize);
        if (lookForEsc) {
            progress.Show();
            if (EscPressed(v)) {
                s.cancelled = true;
                Settle(v, block, progress);
                return SearchOutcome::Cancelled;
            }
        }
        if (block.next >= f.fileSize) {
            if (s.wrapped || !reach.wrap) {
                Settle(v, block, progress);
                return SearchOutcome::NotFound;
            }
            s.wrapped = true;
            progress.Passed(block.next);
            block = NextBlock(v, 0, overlap);
            s.beepArmed = true;
            s.scanBlockStart = 0;
            s.blocksRead = 0;
        } else {
            const FilePos start = block.next > overlap ? block.next - overlap : 0;
            if ((s.wrapped && start >= s.startPos) || (!reach.wrap && start >= reach.limit)) {
                Settle(v, block, progress);
                return SearchOutcome::NotFound;
            }
            s.scanBlockStart = start;
            ++s.blocksRead;
            block = NextBlock(v, start, overlap);
            progress.Passed(block.next);
        }
        s.newBlockLoaded = true;
        from = 0;
    }
}

namespace {

// The last place in [from, to) of the file window's block where a match
// lying whole in the block starts (and passes the whole-word test when it is
// on); -1 when there is none. The places are taken in order, as the forward
// scan finds them, so the scan stays the vector one.
long FindLastInWindow(Viewer& v, const SearchForm& form, size_t from, size_t to, bool wholeWords) {
    long last = -1;
    long at = static_cast<long>(from);
    if (StripsSequences(v)) {
        // The text without its sequences (search_strip); the last match is
        // the one told.
        const FileWindow& f = v.file;
        StrippedBlock& s = v.search.stripped;
        const bool final = f.windowStart + f.blockLength >= f.fileSize;
        FilePos pos = kNoPos;
        uint32_t length = 0;
        while ((at = FindStripped(s, *form.pattern, f.data, f.windowStart, f.blockLength, final,
                                  static_cast<size_t>(at), wholeWords ? StrippedWholeWord : nullptr, form.charset)) >=
                   0 &&
               static_cast<size_t>(at) < to) {
            last = at;
            pos = s.matchPos;
            length = s.matchLength;
            ++at;
        }
        s.matchPos = pos;
        s.matchLength = length;
        return last;
    }
    while ((at = FindInThisBlock(*form.pattern, v.file, at)) >= 0 && static_cast<size_t>(at) < to) {
        if (!wholeWords || WholeWord(v, form, at)) last = at;
        ++at;
    }
    return last;
}

// The last place of any form; `which` gets the form (the first of the
// forms where two match at one place).
long LastOfForms(Viewer& v, const SearchForms& forms, size_t from, size_t to, bool wholeWords, int& which) {
    long best = -1;
    const auto better = [&](long at, int i) {
        if (at >= 0 && (at > best || (at == best && i < which))) {
            best = at;
            which = i;
        }
    };
    if (forms.filter != nullptr) {
        const auto accept = [&](int f, size_t at) {
            return !wholeWords || WholeWord(v, forms.form[f], static_cast<long>(at));
        };
        FilteredPlaces(forms, v.file.data, from, v.file.blockLength, accept, [&](size_t at, int f) {
            if (at >= to) return false;
            better(static_cast<long>(at), f);
            return true;
        });
    }
    for (int i = 0; i < forms.count; ++i) {
        if (!forms.Filtered(i)) better(FindLastInWindow(v, forms.form[i], from, to, wholeWords), i);
    }
    return best;
}

// Whether a match of a form lying whole in data[0, length) starts in [from,
// to); `stripped`: of the first form, in the text without its sequences.
bool AnyStartIn(const SearchForms& forms, const uint8_t* data, uint32_t length, size_t from, size_t to,
                StrippedBlock* stripped, FilePos start) {
    if (stripped != nullptr) {
        const long at = FindStripped(*stripped, *forms.form[0].pattern, data, start, length, false, from, nullptr,
                                     forms.form[0].charset);
        return at >= 0 && static_cast<size_t>(at) < to;
    }
    bool any = false;
    if (forms.filter != nullptr) {
        FilteredPlaces(forms, data, from, length, [](int, size_t) { return true; }, [&](size_t at, int) {
            any = at < to;
            return false;
        });
    }
    for (int i = 0; i < forms.count && !any; ++i) {
        if (forms.Filtered(i)) continue;
        const long at = FindInBytes(*forms.form[i].pattern, data, from, length);
        if (at >= 0 && static_cast<size_t>(at) < to) any = true;
    }
    return any;
}

// The block of the backward walk that ends at `end`: a whole block before
// it, or from the start of the file.
FilePos BackBlockStart(FilePos end) { return end > kBlockSize ? end - kBlockSize : 0; }

// The block at `start` going back: read ahead where a whole block lies
// there, the large read ending with that block (the blocks before it come
// next); otherwise, near the end of the file or when a large read failed or
// came short, loaded into the file window.
WalkBlock PreviousBlock(Viewer& v, FilePos start) {
    FileWindow& f = v.file;
    ReadAhead& r = v.search.readAhead;
    if (start < f.fileSize && f.fileSize - start > kBlockSize) {
        bool held = ReadAheadHolds(r, start, kBlockSize);
        if (!held) {
            const FilePos end = start + kBlockSize;
            const FilePos from = end > kReadAheadSize ? end - kReadAheadSize : 0;
            held = FillReadAhead(f, v.system, r, from, static_cast<uint32_t>(end - from)) &&
                   ReadAheadHolds(r, start, kBlockSize);
        }
        if (held) return WalkBlock{start, start + kBlockSize, r.bytes.get() + (start - r.start), kBlockSize, false};
    }
    if (f.windowStart != start || f.blockLength == 0) LoadBlockAt(f, v.system, start);
    return TheFileWindow(f);
}

}  // namespace

SearchOutcome RunSearchBackwardForms(Viewer& v, const SearchForms& allForms, FilePos before, FilePos& match,
                                     int& which) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    const FilePos size = f.fileSize;
    if (before > size) before = size;
    BeginWalk(s, before);
    const bool wholeWords = IsOn(v.settings.optWholeWords);
    // With the overstrike and colour filter, as the forward search has it:
    // the file's own set, the text without its sequences.
    const bool strip = StripsSequences(v);
    s.stripped.start = kNoPos;
    const SearchForms own = OneForm(*allForms.form[0].pattern, allForms.form[0].charset);
    const SearchForms& forms = strip ? own : allForms;
    // Blocks overlap by the longest form the pattern can take, less one: a
    // match that starts before a block's first byte lies whole in the next.
    const FilePos longest = LongestForm(forms);
    const FilePos overlap = strip ? 3 * longest + 4 * kSgrMaxLength : longest;
    const FilePos reach = overlap > 0 ? overlap - 1 : 0;
    // The matches of this pass start in [low, high); the first pass runs
    // from `before` down to the start of the file, the wrapped one from the
    // end of the file down to `before`.
    FilePos low = 0, high = before;
    FilePos end = std::min(size, high + reach);
    WalkProgress progress{v, SearchDirection::Backward};
    WalkBlock block = TheFileWindow(f);
    for (;;) {
        const FilePos start = BackBlockStart(end);
        if (high > low) {
            block = PreviousBlock(v, start);
            const size_t from = low > start ? static_cast<size_t>(low - start) : 0;
            const auto to = static_cast<size_t>(high - start);
            // Where a match stands, the block is read into the file window
            // and scanned there, the whole-word test included.
            if (!block.inWindow &&
                AnyStartIn(forms, block.data, block.length, from, to, strip ? &s.stripped : nullptr, start)) {
                LoadBlockAt(v.file, v.system, start);
                block = TheFileWindow(f);
            }
            if (block.inWindow) {
                const long at = LastOfForms(v, forms, from, to, wholeWords, which);
                if (at >= 0) {
                    match = start + static_cast<FilePos>(at);
                    s.scanBlockStart = start;
                    progress.Show();
                    return SearchOutcome::Found;
                }
            }
        }
        // Esc is looked for after every block of the file window and once
        // per large read, before the next one.
        const bool lookForEsc =
            block.inWindow || start <= low || !ReadAheadHolds(s.readAhead, BackBlockStart(start + reach), kBlockSize);
        if (lookForEsc) {
            progress.Show();
            if (EscPressed(v)) {
                s.cancelled = true;
                Settle(v, block, progress);
                return SearchOutcome::Cancelled;
            }
        }
        if (start <= low) {
            if (s.wrapped) {
                Settle(v, block, progress);
                return SearchOutcome::NotFound;
            }
            s.wrapped = true;
            s.beepArmed = true;
            s.blocksRead = 0;
            low = before;
            high = size;
            end = size;
            progress.Passed(BackBlockStart(end));
        } else {
            high = start;
            end = std::min(size, start + reach);
            ++s.blocksRead;
            progress.Passed(BackBlockStart(end));
        }
        s.scanBlockStart = BackBlockStart(end);
        s.newBlockLoaded = true;
    }
}

bool PrepareRegexFromSettings(Viewer& v, RegexMessage& problem) {
    const SettingsBlock& s = v.settings;
    int length = 0;
    while (length < kSearchMaxLength && s.searchText[length] != 0) ++length;
    if (!v.search.regex) v.search.regex = std::make_unique<RegexSearch>();
    return v.search.regex->Prepare(s.searchText, length, s.charset, IsOn(s.optMatchCase), IsOn(s.optWholeWords),
                                   problem);
}

SearchOutcome RunRegexSearch(Viewer& v, FilePos& match, FilePos& length, RegexMessage& problem) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    RegexSearch& regex = *s.regex;
    BeginWalk(s, v.view.topPos);
    const FilePos context = regex.ContextBytes();
    WalkProgress progress{v, SearchDirection::Forward};
    // The first place a match may start.
    FilePos pos = std::min(s.startPos, f.fileSize);
    WalkBlock block = TheFileWindow(f);
    bool firstBlock = true;
    for (;;) {
        if (pos >= f.fileSize) {
            if (s.wrapped || s.startPos == 0) {
                Settle(v, block, progress);
                return SearchOutcome::NotFound;
            }
            s.wrapped = true;
            s.beepArmed = true;
            s.blocksRead = 0;
            progress.Passed(f.fileSize);
            pos = 0;
        }
        // The block of the file window where it holds the place with its
        // context (F3 after F3 in one block), else the block from there.
        const FilePos start = pos > context ? pos - context : 0;
        const bool windowFirst = firstBlock && f.blockLength > 0 && start >= f.windowStart &&
                                 pos < f.windowStart + f.blockLength;
        firstBlock = false;
        block = windowFirst ? TheFileWindow(f) : NextBlock(v, start, context);
        s.scanBlockStart = block.start;
        const FilePos blockEnd = block.start + block.length;
        if (block.start > pos || blockEnd <= pos) {
            // Nothing could be read from there (the file was cut meanwhile).
            pos = f.fileSize;
            continue;
        }
        const size_t from = static_cast<size_t>(pos - block.start);
        const BlockEdges edges{block.start == 0, blockEnd >= f.fileSize};
        RegexHit hit = regex.Find(block.data, from, block.length, edges, problem);
        if (hit.result == RegexResult::Partial && hit.first == from && !windowFirst) {
            // A match from here would run past a whole block: it is taken
            // as far as the block holds it.
            hit = regex.Find(block.data, from, block.length, BlockEdges{edges.fileStart, true}, problem);
        }
        if (hit.result == RegexResult::Found) {
            const FilePos at = block.start + hit.first;
            Settle(v, block, progress);
            if (s.wrapped && at >= s.startPos) return SearchOutcome::NotFound;
            match = at;
            length = hit.end - hit.first;
            return SearchOutcome::Found;
        }
        if (hit.result == RegexResult::Limit) {
            Settle(v, block, progress);
            return SearchOutcome::Failed;
        }
        pos = hit.result == RegexResult::Partial ? block.start + hit.first : blockEnd;
        if (s.wrapped && pos >= s.startPos) {
            Settle(v, block, progress);
            return SearchOutcome::NotFound;
        }
        // Esc, as in the plain search: after a block of the file window and
        // once per large read.
        const FilePos nextStart = pos > context ? pos - context : 0;
        if (block.inWindow || !ReadAheadHolds(s.readAhead, nextStart, kBlockSize)) {
            progress.Show();
            if (EscPressed(v)) {
                s.cancelled = true;
                Settle(v, block, progress);
                return SearchOutcome::Cancelled;
            }
        }
        ++s.blocksRead;
        s.newBlockLoaded = true;
        progress.Passed(blockEnd);
    }
}

namespace {

// How far past the last place it looks at a block of the backward walk
// reaches: a match that runs on further is looked at again from its start.
constexpr FilePos kRegexRunOn = 4096;

// Whether a match of the expression starts at `at`, looked at from there
// forward in a block of its own (read into the read-ahead, so that the
// file window keeps the block of the walk): a match that the block of the
// backward walk cut off at its end. Its length goes to `length`.
RegexResult RegexMatchFrom(Viewer& v, RegexSearch& regex, FilePos at, FilePos& length, RegexMessage& problem) {
    const FileWindow& f = v.file;
    ReadAhead& r = v.search.readAhead;
    const FilePos context = regex.ContextBytes();
    const FilePos start = at > context ? at - context : 0;
    const auto count = static_cast<uint32_t>(std::min<FilePos>(f.fileSize - start, kBlockSize));
    if (!FillReadAhead(f, v.system, r, start, count) || !ReadAheadHolds(r, start, count)) return RegexResult::None;
    const uint8_t* data = r.bytes.get() + (start - r.start);
    const auto from = static_cast<size_t>(at - start);
    const BlockEdges edges{start == 0, start + count >= f.fileSize};
    RegexHit hit = regex.Find(data, from, count, edges, problem);
    // A match from here that would run past a whole block is taken as far
    // as the block holds it, as the forward search takes it.
    if (hit.result == RegexResult::Partial && hit.first == from)
        hit = regex.Find(data, from, count, BlockEdges{edges.fileStart, true}, problem);
    if (hit.result == RegexResult::Limit) return RegexResult::Limit;
    if (hit.result != RegexResult::Found || hit.first != from) return RegexResult::None;
    length = hit.end - hit.first;
    return RegexResult::Found;
}

}  // namespace

SearchOutcome RunRegexSearchBackward(Viewer& v, FilePos before, FilePos& match, FilePos& length,
                                     RegexMessage& problem) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    RegexSearch& regex = *s.regex;
    const FilePos size = f.fileSize;
    if (before > size) before = size;
    BeginWalk(s, before);
    // The context a block needs before its first place, as the forward walk gives it.
    const FilePos context = std::min<FilePos>(regex.ContextBytes(), kBlockSize / 2);
    WalkProgress progress{v, SearchDirection::Backward};
    // The matches of this pass start in [low, high): from `before` down to
    // the start of the file, then from the end of the file down to `before`.
    FilePos low = 0, high = before;
    for (;;) {
        const FilePos end = std::min(size, high + kRegexRunOn);
        const FilePos start = end > kBlockSize ? end - kBlockSize : 0;
        // The block's places: after its context, from the start of the file all.
        const FilePos first = start == 0 ? 0 : start + context;
        if (high > low && high > first) {
            LoadBlockAt(f, v.system, start);
            s.scanBlockStart = start;
            const BlockEdges edges{start == 0, f.windowStart + f.blockLength >= size};
            const auto to = static_cast<size_t>(std::min<FilePos>(high, start + f.blockLength) - start);
            auto at = static_cast<size_t>(std::max(low, first) - start);
            bool found = false;
            // Every place where a match starts, in order: the last one counts.
            while (at < to) {
                const RegexHit hit = regex.Find(f.data, at, f.blockLength, edges, problem);
                if (hit.result == RegexResult::None || hit.first >= to) break;
                RegexResult result = hit.result;
                FilePos bytes = hit.end - hit.first;
                if (result == RegexResult::Partial) {
                    result = RegexMatchFrom(v, regex, start + hit.first, bytes, problem);
                }
                if (result == RegexResult::Limit) {
                    progress.Show();
                    return SearchOutcome::Failed;
                }
                if (result == RegexResult::Found) {
                    found = true;
                    match = start + hit.first;
                    length = bytes;
                }
                at = hit.first + 1;
            }
            if (found) {
                progress.Show();
                return SearchOutcome::Found;
            }
        }
        progress.Show();
        if (EscPressed(v)) {
            s.cancelled = true;
            return SearchOutcome::Cancelled;
        }
        if (first <= low) {
            if (s.wrapped) return SearchOutcome::NotFound;
            s.wrapped = true;
            s.beepArmed = true;
            s.blocksRead = 0;
            low = before;
            high = size;
        } else {
            high = first;
            ++s.blocksRead;
        }
        s.newBlockLoaded = true;
        progress.Passed(high);
    }
}

}  // namespace morlanta
