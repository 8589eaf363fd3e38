// Bookmarks: ten file positions, set from the top of the page and made the
// top again, stepped through in file order; row 0 shows them (chrome).
#include "bookmarks/bookmarks.h"

#include "chrome/bookmark_lines.h"
#include "chrome/top_line.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The main-row digits 1..9, 0.
constexpr KeyWord kDigits[kBookmarkCount] = {keys::Digit1, keys::Digit2, keys::Digit3, keys::Digit4, keys::Digit5,
                                             keys::Digit6, keys::Digit7, keys::Digit8, keys::Digit9, keys::Digit0};
// The keypad digits 1..9, 0 with Ctrl and Num Lock off (character 0): the
// Ctrl scan codes of the keys they share, End .. PgUp and Ins.
constexpr KeyWord kCtrlKeypadDigits[kBookmarkCount] = {
    ScanKey(Scan::CtrlEnd),  ScanKey(Scan::CtrlDown),  ScanKey(Scan::CtrlPgDn), ScanKey(Scan::CtrlLeft),
    ScanKey(Scan::CtrlPad5), ScanKey(Scan::CtrlRight), ScanKey(Scan::CtrlHome), ScanKey(Scan::CtrlUp),
    ScanKey(Scan::CtrlPgUp), ScanKey(Scan::CtrlIns)};

FilePos& Slot(Viewer& v, int n) { return v.bookmarks.bookmarks[n - 1]; }

void RecomputeUsed(BookmarkState& b) {
    for (int i = 0; i < kBookmarkCount; ++i) b.bookmarkUsed[i] = FlagOf(b.bookmarks[i] != kNoPos);
}

// A selection sort into the work copy: the smallest of the rest moves to the
// front, the others keep their order; empty slots (FFFFFFFFh) end up last.
void SortBookmarks(Viewer& v) {
    BookmarkState& b = v.bookmarks;
    for (int i = 0; i < kBookmarkCount; ++i) b.sortedBookmarks[i] = b.bookmarks[i];
    for (int k = 0; k < kBookmarkCount; ++k) {
        int min = k;
        for (int i = k + 1; i < kBookmarkCount; ++i) {
            if (b.sortedBookmarks[i] < b.sortedBookmarks[min]) min = i;
        }
        FilePos value = b.sortedBookmarks[min];
        for (int i = min; i > k; --i) b.sortedBookmarks[i] = b.sortedBookmarks[i - 1];
        b.sortedBookmarks[k] = value;
    }
}

void SortIntoSlots(Viewer& v) {
    SortBookmarks(v);
    for (int i = 0; i < kBookmarkCount; ++i) v.bookmarks.bookmarks[i] = v.bookmarks.sortedBookmarks[i];
    RecomputeUsed(v.bookmarks);
}

void JumpTo(Viewer& v, FilePos p) {
    v.view.matchShown = false;
    v.view.topPos = p;
    MarkTopStale(v.view);
    Redraw(v);
}

void GoTo(Viewer& v, int n, bool plainDigit) {
    FilePos p = Slot(v, n);
    if (p == kNoPos || p == v.view.topPos) return;
    SaveLastPos(v);
    JumpTo(v, p);
    if (!plainDigit) DrawGoToBookmarkLine(v);
}

}  // namespace

void ClearBookmarks(Viewer& v) {
    for (int n = 1; n <= kBookmarkCount; ++n) Slot(v, n) = kNoPos;
    RecomputeUsed(v.bookmarks);
}

bool HandleBookmarkKey(Viewer& v, KeyWord key) {
    for (int i = 0; i < kBookmarkCount; ++i) {
        if (key == kDigits[i]) {
            GoTo(v, i + 1, true);
            return true;
        }
        if (key == kCtrlKeypadDigits[i]) {
            GoToBookmark(v, i + 1);
            return true;
        }
    }
    return false;
}

void GoToBookmarkByDigit(Viewer& v, int slot) {
    if (slot < 1 || slot > kBookmarkCount) return;
    GoTo(v, slot, true);
}

void GoToBookmark(Viewer& v, int slot) {
    if (slot < 1 || slot > kBookmarkCount || !LeftCtrlDown(v.console)) return;
    GoTo(v, slot, false);
}

void ToggleBookmark(Viewer& v, int slot) {
    if (slot < 1 || slot > kBookmarkCount || RightAltDown(v.console)) return;
    FilePos top = v.view.topPos;
    for (FilePos p : v.bookmarks.bookmarks) {
        if (p == top) return;  // no position stands in two slots
    }
    Slot(v, slot) = top;
    RecomputeUsed(v.bookmarks);
    DrawBookmarkMarks(v);
    if (IsOn(v.settings.sortBookmarks)) {
        SortIntoSlots(v);
        // The new mark shows in its slot first, then in its sorted place.
        v.console.WaitTicks(3);
        DrawToggleBookmarkLine(v);
    }
}

void DeleteAllBookmarks(Viewer& v) {
    if (RightAltDown(v.console)) return;
    ClearBookmarks(v);
    DrawToggleBookmarkLine(v);
}

void NextBookmark(Viewer& v) {
    if (v.bookmarks.UsedCount() < 2) return;
    SortBookmarks(v);
    const FilePos* s = v.bookmarks.sortedBookmarks;
    FilePos target = s[0];
    for (int i = 0; i < kBookmarkCount && s[i] != kNoPos; ++i) {
        if (s[i] > v.view.topPos) {
            target = s[i];
            break;
        }
    }
    JumpTo(v, target);
}

void PrevBookmark(Viewer& v) {
    if (v.bookmarks.UsedCount() < 2) return;
    SortBookmarks(v);
    const FilePos* s = v.bookmarks.sortedBookmarks;
    int last = kBookmarkCount - 1;
    while (s[last] == kNoPos) --last;
    FilePos target = s[last];
    for (int i = last; i >= 0; --i) {
        if (s[i] < v.view.topPos) {
            target = s[i];
            break;
        }
    }
    JumpTo(v, target);
}

void DeleteShownBookmark(Viewer& v) {
    int n = BookmarkAtTop(v);
    if (n == 0) return;
    Slot(v, n) = kNoPos;
    RecomputeUsed(v.bookmarks);
    if (IsOn(v.settings.sortBookmarks)) SortIntoSlots(v);
    DrawTopLine(v);
}

void AddBookmark(Viewer& v) {
    if (!IsOn(v.settings.sortBookmarks)) return;
    ToggleBookmark(v, kBookmarkCount);
    v.console.WaitTicks(5);
    DrawInfoLine(v);
}

int BookmarkAtTop(Viewer& v) { return v.bookmarks.SlotHolding(v.view.topPos); }

}  // namespace morlanta
