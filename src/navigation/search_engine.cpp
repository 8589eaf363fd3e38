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
bool NeighbourIsWord(Viewer& v, int64_t offset) {
    const FileWindow& f = v.file;
    int64_t pos = static_cast<int64_t>(f.windowStart) + offset;
    if (pos < 0 || pos >= static_cast<int64_t>(f.fileSize)) return false;
    uint8_t b = offset >= 0 && offset < f.blockLength ? f.data[offset]
                                                      : ReadFileByteAt(v.file, v.system, static_cast<FilePos>(pos));
    return IsSearchWordChar(ToCp866(v.settings.charset, b));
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

// Whether a character without a CP 866 look counts as a word character for
// the whole-word test, judged by the block of code points its first byte
// leads: the two-byte forms from U+00C0 on are the letters of the Latin,
// Greek, Cyrillic and other alphabets (× and ÷ apart), the three-byte forms
// from U+3000 on the CJK and other scripts; the C1 controls, the Latin-1
// signs (« » © ...), the punctuation, arrows and symbols of U+2000..U+2FFF,
// the emoji and every byte outside a valid sequence separate words.
bool SubstituteIsWordChar(const uint8_t* bytes, int length) {
    if (length == 2) {
        if (bytes[0] == 0xC2) return false;
        return !(bytes[0] == 0xC3 && (bytes[1] == 0x97 || bytes[1] == 0xB7));
    }
    return length == 3 && bytes[0] >= 0xE3;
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
    if (c.substitute) return SubstituteIsWordChar(bytes, c.length);
    return IsSearchWordChar(c.ch);
}

bool WholeWord(Viewer& v, const SearchPattern& p, long at, int length) {
    if (p.utf8) {
        const int bytes = Utf8MatchBytes(p, v.file.data, static_cast<size_t>(at), v.file.blockLength);
        return !Utf8NeighbourIsWord(v, at, true) && !Utf8NeighbourIsWord(v, static_cast<int64_t>(at) + bytes, false);
    }
    return !NeighbourIsWord(v, static_cast<int64_t>(at) - 1) && !NeighbourIsWord(v, static_cast<int64_t>(at) + length);
}


long FindInThisBlock(const SearchPattern& p, const FileWindow& f, long from) {
    return FindInBytes(p, f.data, static_cast<size_t>(from), f.blockLength);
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

bool PreparePattern(const Viewer& v, const uint8_t* text, SearchPattern& p) {
    const SettingsBlock& s = v.settings;
    int length = 0;
    while (length < kSearchMaxLength && text[length] != 0) ++length;
    if (length == 0) return false;
    if (IsMultiByte(s.charset)) {
        PrepareUtf8Pattern(p, text, length, IsOn(s.optMatchCase), IsOn(s.optMask));
    } else {
        PrepareSearchPattern(p, text, length, s.charset, IsOn(s.optMatchCase), IsOn(s.optMask));
    }
    return true;
}

bool PrepareFromSettings(Viewer& v, SearchPattern& p) { return PreparePattern(v, v.settings.searchText, p); }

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
    SearchState& s = v.search;
    FileWindow& f = v.file;
    s.cancelled = false;
    s.wrapped = false;
    s.blocksRead = 0;
    s.beepArmed = false;
    s.newBlockLoaded = false;
    s.startPos = v.view.topPos;
    const bool wholeWords = IsOn(v.settings.optWholeWords);
    // With the overstrike and colour filter on, the text is compared
    // without its sequences (search_strip).
    const bool strip = StripsSequences(v);
    s.stripped.start = kNoPos;
    const uint8_t charset = v.settings.charset;
    // The blocks overlap by the longest form the pattern can take: with the
    // filter, every character struck three times over, and room for a few
    // sequences between them.
    const FilePos longest = static_cast<FilePos>(p.utf8 ? 4 * p.length : p.length);
    const FilePos overlap = strip ? 3 * longest + 4 * kSgrMaxLength : longest;
    const auto findInWindow = [&](long at) {
        if (!strip) return FindInThisBlock(p, f, at);
        const bool final = f.windowStart + f.blockLength >= f.fileSize;
        return FindStripped(s.stripped, p, f.data, f.windowStart, f.blockLength, final, static_cast<size_t>(at),
                            wholeWords ? StrippedWholeWord : nullptr, charset);
    };
    // The top line shows the progress of the last block passed; it is written
    // when Esc is looked for and when the search ends, as the screen shows
    // it only then.
    bool progressDue = false;
    FilePos progressAt = 0;
    const auto showProgress = [&] {
        if (progressDue) ShowProgress(v, progressAt, SearchDirection::Forward);
        progressDue = false;
    };
    // A block read ahead becomes the file window's block when the search
    // stops in it, so that the window holds what the block reads would have
    // left there.
    const auto settle = [&](const WalkBlock& b) {
        if (!b.inWindow) LoadBlockAt(v.file, v.system, b.start);
        showProgress();
    };
    WalkBlock block = TheFileWindow(f);
    size_t from = scanFrom;
    for (;;) {
        if (block.inWindow) {
            long at = static_cast<long>(from);
            while ((at = findInWindow(at)) >= 0) {
                if (!reach.wrap && f.windowStart + static_cast<FilePos>(at) >= reach.limit) {
                    showProgress();
                    return SearchOutcome::NotFound;
                }
                if (!wholeWords || strip || WholeWord(v, p, at, p.length)) {
                    s.scanCount = static_cast<uint16_t>(at - static_cast<long>(s.newBlockLoaded ? 0 : scanFrom) + 1);
                    match = f.windowStart + static_cast<FilePos>(at);
                    showProgress();
                    return SearchOutcome::Found;
                }
                ++at;
            }
        } else if (strip ? FindStripped(s.stripped, p, block.data, block.start, block.length, false, 0, nullptr, charset) >= 0
                         : FindInBytes(p, block.data, 0, block.length) >= 0) {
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
            showProgress();
            if (EscPressed(v)) {
                s.cancelled = true;
                settle(block);
                return SearchOutcome::Cancelled;
            }
        }
        if (block.next >= f.fileSize) {
            if (s.wrapped || !reach.wrap) {
                settle(block);
                return SearchOutcome::NotFound;
            }
            s.wrapped = true;
            progressDue = true;
            progressAt = block.next;
            block = NextBlock(v, 0, overlap);
            s.beepArmed = true;
            s.scanBlockStart = 0;
            s.blocksRead = 0;
        } else {
            const FilePos start = block.next > overlap ? block.next - overlap : 0;
            if ((s.wrapped && start >= s.startPos) || (!reach.wrap && start >= reach.limit)) {
                settle(block);
                return SearchOutcome::NotFound;
            }
            s.scanBlockStart = start;
            ++s.blocksRead;
            block = NextBlock(v, start, overlap);
            progressDue = true;
            progressAt = block.next;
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
long FindLastInWindow(Viewer& v, const SearchPattern& p, size_t from, size_t to, bool wholeWords) {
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
        while ((at = FindStripped(s, p, f.data, f.windowStart, f.blockLength, final, static_cast<size_t>(at),
                                  wholeWords ? StrippedWholeWord : nullptr, v.settings.charset)) >= 0 &&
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
    while ((at = FindInThisBlock(p, v.file, at)) >= 0 && static_cast<size_t>(at) < to) {
        if (!wholeWords || WholeWord(v, p, at, p.length)) last = at;
        ++at;
    }
    return last;
}

// Whether a match lying whole in data[0, length) starts in [from, to);
// `stripped`: in the text without its sequences.
bool AnyStartIn(const SearchPattern& p, const uint8_t* data, uint32_t length, size_t from, size_t to,
                StrippedBlock* stripped, FilePos start, uint8_t charset) {
    const long at = stripped != nullptr ? FindStripped(*stripped, p, data, start, length, false, from, nullptr, charset)
                                        : FindInBytes(p, data, from, length);
    return at >= 0 && static_cast<size_t>(at) < to;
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

SearchOutcome RunSearchBackward(Viewer& v, const SearchPattern& p, FilePos before, FilePos& match) {
    SearchState& s = v.search;
    FileWindow& f = v.file;
    const FilePos size = f.fileSize;
    s.cancelled = false;
    s.wrapped = false;
    s.blocksRead = 0;
    s.beepArmed = false;
    s.newBlockLoaded = false;
    if (before > size) before = size;
    s.startPos = before;
    const bool wholeWords = IsOn(v.settings.optWholeWords);
    const bool strip = StripsSequences(v);
    s.stripped.start = kNoPos;
    // Blocks overlap by the longest form the pattern can take, less one: a
    // match that starts before a block's first byte lies whole in the next.
    // With the overstrike and colour filter, as the forward search has it.
    const FilePos longest = static_cast<FilePos>(p.utf8 ? 4 * p.length : p.length);
    const FilePos overlap = strip ? 3 * longest + 4 * kSgrMaxLength : longest;
    const FilePos reach = overlap > 0 ? overlap - 1 : 0;
    // The matches of this pass start in [low, high); the first pass runs
    // from `before` down to the start of the file, the wrapped one from the
    // end of the file down to `before`.
    FilePos low = 0, high = before;
    FilePos end = std::min(size, high + reach);
    bool progressDue = false;
    FilePos progressAt = 0;
    const auto showProgress = [&] {
        if (progressDue) ShowProgress(v, progressAt, SearchDirection::Backward);
        progressDue = false;
    };
    WalkBlock block = TheFileWindow(f);
    const auto settle = [&] {
        if (!block.inWindow) LoadBlockAt(v.file, v.system, block.start);
        showProgress();
    };
    for (;;) {
        const FilePos start = BackBlockStart(end);
        if (high > low) {
            block = PreviousBlock(v, start);
            const size_t from = low > start ? static_cast<size_t>(low - start) : 0;
            const auto to = static_cast<size_t>(high - start);
            // Where a match stands, the block is read into the file window
            // and scanned there, the whole-word test included.
            if (!block.inWindow && AnyStartIn(p, block.data, block.length, from, to, strip ? &s.stripped : nullptr,
                                              start, v.settings.charset)) {
                LoadBlockAt(v.file, v.system, start);
                block = TheFileWindow(f);
            }
            if (block.inWindow) {
                const long at = FindLastInWindow(v, p, from, to, wholeWords);
                if (at >= 0) {
                    match = start + static_cast<FilePos>(at);
                    s.scanBlockStart = start;
                    showProgress();
                    return SearchOutcome::Found;
                }
            }
        }
        // Esc is looked for after every block of the file window and once
        // per large read, before the next one.
        const bool lookForEsc =
            block.inWindow || start <= low || !ReadAheadHolds(s.readAhead, BackBlockStart(start + reach), kBlockSize);
        if (lookForEsc) {
            showProgress();
            if (EscPressed(v)) {
                s.cancelled = true;
                settle();
                return SearchOutcome::Cancelled;
            }
        }
        if (start <= low) {
            if (s.wrapped) {
                settle();
                return SearchOutcome::NotFound;
            }
            s.wrapped = true;
            s.beepArmed = true;
            s.blocksRead = 0;
            low = before;
            high = size;
            end = size;
            progressDue = true;
            progressAt = BackBlockStart(end);
        } else {
            high = start;
            end = std::min(size, start + reach);
            ++s.blocksRead;
            progressDue = true;
            progressAt = BackBlockStart(end);
        }
        s.scanBlockStart = BackBlockStart(end);
        s.newBlockLoaded = true;
    }
}

}  // namespace morlanta
