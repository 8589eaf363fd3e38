#include "navigation/filter_scan.h"

#include <algorithm>
#include <cstring>

#include "files/file_window.h"
#include "files/read_ahead.h"
#include "navigation/search_engine.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kLf = 0x0A;
// The first stretch scanned before a place, and the longest.
constexpr FilePos kFirstStretch = 64 * 1024;
constexpr FilePos kLongestStretch = 64ull * 1024 * 1024;

// The set and the options of the search that shape what matches, and which
// lines are shown: a scan made with others says nothing of this one.
uint32_t OptionsKey(const Viewer& v, bool inverted) {
    const SettingsBlock& s = v.settings;
    return static_cast<uint32_t>(s.charset) | static_cast<uint32_t>(IsOn(s.optMatchCase)) << 8 |
           static_cast<uint32_t>(IsOn(s.optWholeWords)) << 9 | static_cast<uint32_t>(IsOn(s.optMask)) << 10 |
           static_cast<uint32_t>(inverted) << 11 | 1u << 12;
}

// Counts the shown lines of a stretch [from, to) into the tally, where it
// meets the stretch already counted; `outside` is how many of them start
// outside that stretch.
void TallySpan(FilterTally& t, FilePos from, FilePos to, uint64_t outside) {
    if (t.from == t.to) {
        t = FilterTally{from, to, outside};
    } else if (from <= t.to && to >= t.from) {
        t.from = std::min(t.from, from);
        t.to = std::max(t.to, to);
        t.lines += outside;
    }
}

bool OutsideTally(const FilterTally& t, FilePos line) { return line < t.from || line >= t.to; }

// The next match at or after `from` that starts before `limit`, by the
// search's forward scan; the memo answers where the last scan already did.
SearchOutcome NextMatch(Viewer& v, const FilterPattern& p, FilePos from, FilePos limit, FilePos& match) {
    MatchMemo& memo = v.filter.memo;
    if (memo.valid && from >= memo.from && (memo.match == kNoPos ? limit <= memo.limit : from <= memo.match)) {
        if (memo.match == kNoPos || memo.match >= limit) return SearchOutcome::NotFound;
        match = memo.match;
        return SearchOutcome::Found;
    }
    FileWindow& f = v.file;
    if (from >= limit || from >= f.fileSize) return SearchOutcome::NotFound;
    if (!InBlock(f, from)) LoadBlockAt(f, v.system, from);
    if (!InBlock(f, from)) return SearchOutcome::NotFound;  // the file shrank below it
    const SearchOutcome r =
        RunSearch(v, p.search, static_cast<uint16_t>(from - f.windowStart), match, ForwardTo(limit));
    if (r == SearchOutcome::Cancelled) return r;
    memo = MatchMemo{true, from, r == SearchOutcome::Found ? match : kNoPos, limit};
    return r;
}

// NextShownLine without the count.
LineFind FindShown(Viewer& v, const FilterPattern& p, FilePos from, FilePos limit, FilePos& line, FilePos& lineEnd) {
    const FilePos size = v.file.fileSize;
    limit = std::min(limit, size);
    for (;;) {
        if (from >= limit) return LineFind::None;
        FilePos match = 0;
        const SearchOutcome r = NextMatch(v, p, from, limit, match);
        if (r == SearchOutcome::Cancelled) return LineFind::Cancelled;
        if (!p.inverted) {
            if (r == SearchOutcome::NotFound) return LineFind::None;
            line = LineStartOf(v, match, from);
            lineEnd = NextLineStart(v, match, size);
            return LineFind::Found;
        }
        // The lines before the one that holds the next match are shown.
        const FilePos matchLine = r == SearchOutcome::Found ? LineStartOf(v, match, from) : limit;
        if (matchLine > from) {
            line = from;
            lineEnd = NextLineStart(v, from, size);
            return LineFind::Found;
        }
        from = NextLineStart(v, match, size);
    }
}

}  // namespace

bool PrepareFilterPattern(Viewer& v, FilterPattern& p) {
    FilterState& s = v.filter;
    p.inverted = s.inverted;
    const uint32_t key = OptionsKey(v, s.inverted);
    const FilePos size = v.file.fileSize;
    if (s.optionsSeen != key) {
        ForgetFilterScans(v);
    } else if (s.sizeSeen != size) {
        // A file that grew after a line end (a log written on, followed)
        // keeps its lines: what was counted stands, the new lines come after
        // it. Any other change counts afresh.
        const bool grewAfterLineEnd =
            size > s.sizeSeen && s.sizeSeen > 0 && ReadFileByteAt(v.file, v.system, s.sizeSeen - 1) == kLf;
        if (grewAfterLineEnd) s.memo = MatchMemo{};
        else ForgetFilterScans(v);
    }
    s.sizeSeen = size;
    s.optionsSeen = key;
    return PreparePattern(v, s.text, p.search);
}

FilePos LineStartOf(Viewer& v, FilePos p, FilePos floor) {
    FileWindow& f = v.file;
    FilePos at = std::min(p, f.fileSize);  // the LF is looked for in [floor, at)
    while (at > floor) {
        if (!InBlock(f, at - 1)) {
            const FilePos start = at > kBlockSize ? at - kBlockSize : 0;
            LoadBlockAt(f, v.system, std::max(start, floor));
            if (!InBlock(f, at - 1)) return floor;  // the file shrank
        }
        const FilePos low = std::max(floor, f.windowStart);
        const uint8_t* from = f.data + (low - f.windowStart);
        const void* lf = memrchr(from, kLf, static_cast<size_t>(at - low));
        if (lf != nullptr) return low + static_cast<FilePos>(static_cast<const uint8_t*>(lf) - from) + 1;
        at = low;
    }
    return floor;
}

FilePos NextLineStart(Viewer& v, FilePos p, FilePos limit) {
    FileWindow& f = v.file;
    limit = std::min(limit, f.fileSize);
    FilePos at = p;
    while (at < limit) {
        if (!InBlock(f, at)) {
            LoadBlockAt(f, v.system, at);
            if (!InBlock(f, at)) return limit;
        }
        const size_t offset = static_cast<size_t>(at - f.windowStart);
        const size_t n = std::min<FilePos>(f.blockLength - offset, limit - at);
        const void* lf = memchr(f.data + offset, kLf, n);
        if (lf != nullptr) return f.windowStart + static_cast<FilePos>(static_cast<const uint8_t*>(lf) - f.data) + 1;
        at += n;
    }
    return limit;
}

LineFind NextShownLine(Viewer& v, const FilterPattern& p, FilePos from, FilePos limit, FilePos& line,
                       FilePos& lineEnd) {
    const LineFind r = FindShown(v, p, from, limit, line, lineEnd);
    FilterTally& t = v.filter.tally;
    if (r == LineFind::Found) TallySpan(t, from, lineEnd, OutsideTally(t, line) ? 1 : 0);
    if (r == LineFind::None) TallySpan(t, from, std::min(limit, v.file.fileSize), 0);
    return r;
}

LineFind ShownLinesBefore(Viewer& v, const FilterPattern& p, FilePos before, int want, FilePos* starts, int& count) {
    want = std::clamp(want, 0, kFilterPageLines);
    count = 0;
    FilePos ring[kFilterPageLines];
    // The lines that start before `end` are looked for; they end by `reach`,
    // where the lines found already (in `starts`) begin.
    FilePos end = before, reach = before;
    FilePos stretch = kFirstStretch;
    while (end > 0 && count < want) {
        const FilePos low = end > stretch ? end - stretch : 0;
        stretch = std::min(stretch * 2, kLongestStretch);
        const FilePos from = low == 0 ? 0 : NextLineStart(v, low - 1, end);
        if (from >= end) {
            // No line starts in [low, end): the one before runs through it.
            end = low;
            continue;
        }
        // Every shown line that starts in [from, end), the last of them kept.
        const int room = want - count;
        int kept = 0, next = 0;
        uint64_t outside = 0;
        const FilterTally& t = v.filter.tally;
        for (FilePos at = from; at < end;) {
            FilePos line = 0, lineEnd = 0;
            const LineFind r = FindShown(v, p, at, reach, line, lineEnd);
            if (r == LineFind::Cancelled) return r;
            if (r == LineFind::None || line >= end) break;
            if (OutsideTally(t, line)) ++outside;
            ring[next] = line;
            next = (next + 1) % room;
            kept = std::min(kept + 1, room);
            at = lineEnd;
        }
        TallySpan(v.filter.tally, from, reach, outside);
        // The stretch's lines go before those found already.
        std::copy_backward(starts, starts + count, starts + count + kept);
        for (int i = 0; i < kept; ++i) starts[i] = ring[(next - kept + i + room) % room];
        count += kept;
        end = reach = from;
    }
    return LineFind::Found;
}

LastLines::LastLines(int wanted) : want(std::clamp(wanted, 1, kFilterPageLines)) {}

void LastLines::Add(FilePos line) {
    at[next] = line;
    next = (next + 1) % want;
    kept = std::min(kept + 1, want);
}

int LastLines::CopyOut(FilePos* out) const {
    for (int i = 0; i < kept; ++i) out[i] = at[(next - kept + i + want) % want];
    return kept;
}

namespace {

// The scan reads this much between two checks, line by line.
constexpr FilePos kCheckStep = 4 * 1024 * 1024;

// The string alone tells whether a line holds it: no neighbour is looked at,
// no character of it can stand for a line end, and the bytes are compared
// as they stand (not without the sequences of the overstrike and colour
// filter, which the search's own scan strips).
bool LineByStringAlone(const Viewer& v, const FilterPattern& p) {
    if (p.inverted || IsOn(v.settings.optWholeWords) || v.view.styleFilter) return false;
    for (int i = 0; i < p.search.length; ++i) {
        if (p.search.any[i]) return false;
    }
    return true;
}

// One large read from `at` (a line start) up to its last line end (or the
// file's end), its shown lines counted and kept; false where the read
// fails or holds no line end.
bool ShownLinesInRead(Viewer& v, const FilterPattern& p, FilePos& at, LastLines& last) {
    FileWindow& f = v.file;
    ReadAhead& r = v.search.readAhead;
    const FilePos size = f.fileSize;
    const auto count = static_cast<uint32_t>(std::min<FilePos>(kReadAheadSize, size - at));
    if (!FillReadAhead(f, v.system, r, at, count) || r.length == 0) return false;
    const uint8_t* d = r.bytes.get();
    size_t usable = r.length;
    if (at + r.length < size) {
        const void* lf = memrchr(d, kLf, usable);
        if (lf == nullptr) return false;
        usable = static_cast<size_t>(static_cast<const uint8_t*>(lf) - d) + 1;
    }
    FilterTally& t = v.filter.tally;
    uint64_t outside = 0;
    for (size_t pos = 0; pos < usable;) {
        const long m = FindInBytes(p.search, d, pos, usable);
        if (m < 0) break;
        const auto match = static_cast<size_t>(m);
        const void* lf = memrchr(d + pos, kLf, match - pos);
        const size_t start = lf == nullptr ? pos : static_cast<size_t>(static_cast<const uint8_t*>(lf) - d) + 1;
        const FilePos line = at + start;
        if (OutsideTally(t, line)) ++outside;
        last.Add(line);
        const void* end = memchr(d + match, kLf, usable - match);
        pos = end == nullptr ? usable : static_cast<size_t>(static_cast<const uint8_t*>(end) - d) + 1;
    }
    TallySpan(t, at, at + usable, outside);
    at += usable;
    return true;
}

}  // namespace

LineFind ShownLinesToEnd(Viewer& v, const FilterPattern& p, FilePos from, LastLines& last, ScanGoesOn goesOn) {
    const FilePos size = v.file.fileSize;
    bool inPlace = LineByStringAlone(v, p);
    FilePos checkedAt = from;
    while (from < size) {
        if (inPlace && ShownLinesInRead(v, p, from, last)) {
            if (goesOn.check != nullptr && !goesOn.check(v, from)) return LineFind::Cancelled;
            continue;
        }
        inPlace = false;
        FilePos line = 0, end = 0;
        const LineFind r = NextShownLine(v, p, from, size, line, end);
        if (r != LineFind::Found) return r;
        last.Add(line);
        from = end;
        if (from - checkedAt >= kCheckStep) {
            checkedAt = from;
            if (goesOn.check != nullptr && !goesOn.check(v, from)) return LineFind::Cancelled;
        }
    }
    return LineFind::None;
}

void ForgetFilterScans(Viewer& v) {
    v.filter.tally = FilterTally{};
    v.filter.memo = MatchMemo{};
    v.filter.page.top = kNoPos;
}

}  // namespace morlanta
