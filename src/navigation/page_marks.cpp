#include "navigation/page_marks.h"

#include <algorithm>
#include <cstring>

#include "chrome/attributes.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "files/read_ahead.h"
#include "navigation/search_engine.h"
#include "navigation/search_strip.h"
#include "navigation/search_utf8.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// Each marked word's colour: a background of its own, with a foreground
// that reads on it.
constexpr uint8_t kMarkAttrs[kMarkedWordSlots] = {0x2F, 0x5F, 0x4F, 0x6F, 0x30, 0xA0, 0xD0, 0xC0, 0xE0};

// The page's matches of one pattern, in file order: [first, end).
struct MarkRange {
    FilePos first = 0;
    FilePos end = 0;
};
constexpr int kMaxMarkRanges = 1024;

// The file bytes around the page: from the longest match before its first
// cell to the longest after its last, so that a match the page cuts is
// marked on its part of the page.
struct PageBytes {
    const uint8_t* data = nullptr;
    FilePos start = 0;
    uint32_t length = 0;
    bool final = false;  // the bytes reach the end of the file
};

bool PageSpan(const Viewer& v, FilePos& first, FilePos& last) {
    const PageBuffers& page = v.view.page;
    bool any = false;
    for (int i = 0; i < page.textCells; ++i) {
        const FilePos p = page.cellPos[i];
        if (p == kNoPos) continue;
        if (!any || p < first) first = p;
        if (!any || p > last) last = p;
        any = true;
    }
    return any;
}

bool ReadPageBytes(Viewer& v, PageBytes& out) {
    FilePos first = 0, last = 0;
    if (!PageSpan(v, first, last)) return false;
    // The longest form a pattern takes, struck or coloured between its characters.
    constexpr FilePos kReach = 4 * kSearchMaxLength * 3 + 256;
    FileWindow& f = v.file;
    first = first > kReach ? first - kReach : 0;
    FilePos end = std::min(f.fileSize, last + 1 + kReach);
    // A page of a block's bytes at most (the stripped text holds no more).
    if (end - first > kBlockSize) end = first + kBlockSize;
    out.start = first;
    out.length = static_cast<uint32_t>(end - first);
    out.final = end >= f.fileSize;
    if (first >= f.windowStart && end <= f.windowStart + f.blockLength) {
        out.data = f.data + (first - f.windowStart);
        return true;
    }
    ReadAhead& r = v.search.readAhead;
    if (!ReadAheadHolds(r, first, out.length) && !FillReadAhead(f, v.system, r, first, out.length)) return false;
    if (!ReadAheadHolds(r, first, out.length)) return false;
    out.data = r.bytes.get() + (first - r.start);
    return true;
}

// Every match of the pattern in the page's bytes, as the search compares
// them (the text without its sequences where the overstrike and colour
// filter is on).
int FindAll(Viewer& v, const SearchPattern& p, const PageBytes& b, bool wholeWords, MarkRange* out) {
    const uint8_t charset = v.settings.charset;
    const bool strip = v.view.styleFilter;
    int n = 0;
    size_t at = 0;
    while (n < kMaxMarkRanges && at < b.length) {
        long m = -1;
        uint32_t length = 0;
        if (strip) {
            m = FindStripped(v.search.stripped, p, b.data, b.start, b.length, b.final, at,
                             wholeWords ? StrippedWholeWord : nullptr, charset);
            length = v.search.stripped.matchLength;
        } else {
            m = p.utf8 ? FindUtf8InBlock(p, b.data, at, b.length) : FindInBlock(p, b.data, at, b.length);
            if (m >= 0) {
                const auto mu = static_cast<size_t>(m);
                length = p.utf8 ? static_cast<uint32_t>(Utf8MatchBytes(p, b.data, mu, b.length))
                                : static_cast<uint32_t>(p.length);
                if (wholeWords && !StrippedWholeWord(p, b.data, mu, length, b.length, charset)) {
                    at = mu + 1;
                    continue;
                }
            }
        }
        if (m < 0) break;
        out[n++] = MarkRange{b.start + static_cast<FilePos>(m), b.start + static_cast<FilePos>(m) + length};
        at = static_cast<size_t>(m) + 1;
    }
    return n;
}

// Recolours the cells of the screen whose file positions lie in the ranges;
// `skip`: a match left as it is (the current one).
template <typename Recolour>
void MarkRanges(Viewer& v, const MarkRange* r, int n, FilePos skip, Recolour recolour) {
    if (n == 0) return;
    const PageBuffers& page = v.view.page;
    const int cols = v.view.geometry.screenCols;
    const int first = TextAreaStartRow(v.view) * cols;
    const int cells = std::min(page.textCells, v.console.ScreenCols() * v.console.ScreenRows() - first);
    ScreenCell* screen = v.console.Cells() + first;
    int j = 0;
    for (int i = 0; i < cells; ++i) {
        const FilePos p = page.cellPos[i];
        if (p == kNoPos) continue;
        while (j < n && r[j].end <= p) ++j;
        if (j == n) return;
        if (r[j].first <= p && r[j].first != skip) recolour(screen[i]);
    }
}

bool PrepareMark(const Viewer& v, int slot, SearchPattern& p) {
    const MarkedWords& m = v.search.marks;
    if (m.length[slot] == 0) return false;
    if (IsMultiByte(v.settings.charset)) {
        PrepareUtf8Pattern(p, m.text[slot], m.length[slot], m.matchCase[slot], false);
    } else {
        PrepareSearchPattern(p, m.text[slot], m.length[slot], v.settings.charset, m.matchCase[slot], false);
    }
    return true;
}

// The word of the page under the mouse pointer, in CP 866; false when the
// pointer stands on no word character of the file.
bool WordUnderPointer(Viewer& v, uint8_t* text, int& length) {
    if (!v.startup.mousePresent) return false;
    const MouseState m = v.console.MouseRead();
    const ScreenGeometry& g = v.view.geometry;
    const int row = m.row - TextAreaStartRow(v.view);
    if (row < 0 || row >= g.textRows || m.col < 0 || m.col >= g.screenCols) return false;
    const PageBuffers& page = v.view.page;
    const int rowStart = row * g.screenCols;
    const auto word = [&](int col) {
        const int i = rowStart + col;
        return page.cellPos[i] != kNoPos && IsSearchWordChar(page.pageChars[i]);
    };
    if (!word(m.col)) return false;
    int from = m.col;
    while (from > 0 && word(from - 1)) --from;
    length = 0;
    for (int col = from; col < g.screenCols && word(col) && length < kSearchMaxLength; ++col)
        text[length++] = page.pageChars[rowStart + col];
    return length > 0;
}

// Takes mark i off: the later ones move down a slot and keep their colours' order.
void DropMark(MarkedWords& m, int i) {
    for (int k = i; k + 1 < m.count; ++k) {
        std::memcpy(m.text[k], m.text[k + 1], kSearchMaxLength);
        m.length[k] = m.length[k + 1];
        m.matchCase[k] = m.matchCase[k + 1];
    }
    --m.count;
}

}  // namespace

uint8_t MarkedWordAttr(int n) { return kMarkAttrs[n % kMarkedWordSlots]; }

void MarkPage(Viewer& v) {
    MarkedWords& marks = v.search.marks;
    const bool searchMarks = marks.searchMarked;
    if (!searchMarks && marks.count == 0) return;
    if (v.view.hexMode || !v.file.fileOpen) return;
    PageBytes bytes;
    if (!ReadPageBytes(v, bytes)) return;
    MarkRange ranges[kMaxMarkRanges];
    // The words first, then the search's matches over them: the last search
    // is what the user looks for now.
    for (int slot = 0; slot < marks.count; ++slot) {
        if (!PrepareMark(v, slot, marks.scratch)) continue;
        const int n = FindAll(v, marks.scratch, bytes, false, ranges);
        const uint8_t attr = MarkedWordAttr(slot);
        MarkRanges(v, ranges, n, kNoPos, [attr](ScreenCell& c) { c.attr = attr; });
    }
    if (searchMarks && PrepareFromSettings(v, marks.scratch)) {
        const int n = FindAll(v, marks.scratch, bytes, IsOn(v.settings.optWholeWords), ranges);
        // The other matches keep their background and take the palette's
        // function-key colour: quieter than the current match's background.
        const uint8_t fg = static_cast<uint8_t>(v.settings.palette[kFunctionKey] & 0x0F);
        MarkRanges(v, ranges, n, v.search.foundFirst,
                   [fg](ScreenCell& c) { c.attr = static_cast<uint8_t>((c.attr & 0xF0) | fg); });
    }
}

void MarkWordCommand(Viewer& v) {
    MarkedWords& marks = v.search.marks;
    uint8_t text[kSearchMaxLength];
    int length = 0;
    if (!WordUnderPointer(v, text, length)) {
        while (length < kSearchMaxLength && v.settings.searchText[length] != 0) {
            text[length] = v.settings.searchText[length];
            ++length;
        }
    }
    if (length == 0) return;
    const auto slot = static_cast<size_t>(length);
    // A word marked already is taken off.
    for (int i = 0; i < marks.count; ++i) {
        if (marks.length[i] == length && std::memcmp(marks.text[i], text, slot) == 0) {
            DropMark(marks, i);
            Redraw(v);
            return;
        }
    }
    if (marks.count == kMarkedWordSlots) DropMark(marks, 0);
    std::memcpy(marks.text[marks.count], text, slot);
    marks.length[marks.count] = static_cast<uint8_t>(length);
    marks.matchCase[marks.count] = IsOn(v.settings.optMatchCase);
    ++marks.count;
    Redraw(v);
}

void ClearMarksCommand(Viewer& v) {
    v.search.marks.count = 0;
    v.search.marks.searchMarked = false;
    Redraw(v);
}

}  // namespace morlanta
