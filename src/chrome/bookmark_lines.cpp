// The two bookmark lines of row 0 (left Alt: Toggle Bookmark, left Ctrl: Go
// to Bookmark), with the used slots and the slot of the top coloured.
#include "chrome/bookmark_lines.h"

#include "ui/cell_output.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr char kGoToLine[] =
    "  Go to Bookmark \xDD [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] \xDE <<Prev<< >>Next>> ";
constexpr char kToggleLine[] =
    " Toggle Bookmark \xDD [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] \xDE *Del* *Clear All* ";

int SlotField(int n) { return 19 + 4 * (n - 1); }
int SlotWidth(int n) { return n == 10 ? 4 : 3; }

void DrawBookmarkLine(Viewer& v, const char* text) {
    v.console.MouseHide();
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, 0, 0, ' ', v.view.geometry.screenCols);
    PutText(v, 0, 0, text);
    DrawBookmarkMarks(v);
    v.console.MouseShow();
}

// Whether row 0 shows the given bookmark line (up to its first bar).
bool LineShown(Viewer& v, const char* text) {
    const ScreenCell* row = v.console.Cells();
    for (int i = 0; i < 18; ++i) {
        if (row[i].ch != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
}

}  // namespace

void DrawBookmarkMarks(Viewer& v) {
    bool goTo = LineShown(v, kGoToLine);
    if (!goTo && !LineShown(v, kToggleLine)) return;
    int used = v.bookmarks.UsedCount();
    int atTop = v.bookmarks.SlotHolding(v.view.topPos);
    for (int n = 1; n <= kBookmarkCount; ++n) {
        if (v.bookmarks.bookmarks[n - 1] == kNoPos) continue;
        uint8_t attr = n == atTop ? v.attrs.TopMarkAttr : v.attrs.TopNumberAttr;
        SetAttribute(v, SlotField(n), 0, SlotWidth(n), attr);
    }
    if (goTo) {
        if (used >= 2) SetAttribute(v, 62, 0, 17, v.attrs.TopNumberAttr);
    } else {
        if (atTop != 0) SetAttribute(v, 62, 0, 5, v.attrs.TopNumberAttr);
        if (used > 0) SetAttribute(v, 68, 0, 11, v.attrs.TopNumberAttr);
    }
}

void DrawToggleBookmarkLine(Viewer& v) {
    if (v.view.fullScreen) return;
    DrawBookmarkLine(v, kToggleLine);
}

void DrawGoToBookmarkLine(Viewer& v) {
    if (v.view.fullScreen) return;
    DrawBookmarkLine(v, kGoToLine);
}

}  // namespace morlanta
