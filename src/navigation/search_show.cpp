#include "navigation/search_show.h"

#include "chrome/bars.h"
#include "chrome/top_line.h"
#include "ui/cell_output.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint16_t kColumnStep = 20;
constexpr uint16_t kColumnLimit = 20000;
constexpr uint16_t kColumnMessageFrom = 1000;

// Builds the page silently with the match noting on; true when both ends of
// the match got a cell.
bool MatchVisible(Viewer& v) {
    PrepareRebuild(v);
    BuildPageNotingMatch(v, BuildMode::Silent, v.search.foundFirst, v.search.foundEnd);
    const MatchNotes& m = v.build.match;
    return m.startSeen && m.endSeen && !m.notVisible;
}

void ShowColumnSearch(Viewer& v) {
    if (v.view.fullScreen) return;
    v.out.currentAttr = v.attrs.TopAttr;
    PutText(v, 23, 0, "Searchig for Column. One moment...");
    char digits[kGroupedChars];
    FormatGrouped(v.view.columnOffset, digits);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutText(v, 58, 0, digits);
}

enum class Seek { Visible, Invisible, Cancelled };

// UnWrap mode: moves the window right, 20 columns at a time, until the
// match shows or the limit is reached; Esc gives up.
Seek SeekColumn(Viewer& v) {
    if (MatchVisible(v)) return Seek::Visible;
    if (IsOn(v.settings.wrap)) return Seek::Invisible;
    uint16_t oldColumn = v.view.columnOffset;
    while (v.view.columnOffset < kColumnLimit) {
        v.view.columnOffset = static_cast<uint16_t>(v.view.columnOffset + kColumnStep);
        if (v.view.columnOffset > kColumnMessageFrom) ShowColumnSearch(v);
        if (v.console.KeyWaiting() && CharCode(v.console.ReadKey()) == 0x1B) {
            v.view.columnOffset = oldColumn;
            Redraw(v);
            return Seek::Cancelled;
        }
        if (MatchVisible(v)) return Seek::Visible;
    }
    return Seek::Invisible;
}

}  // namespace

void MarkCells(Viewer& v, int startRow, int startCol, int endRow, int endCol) {
    int cols = v.view.geometry.screenCols;
    int margin = v.settings.leftMargin.get();
    uint8_t background = v.settings.palette[2];
    for (int row = startRow; row <= endRow; ++row) {
        int from = row == startRow ? startCol : margin;
        int to = row == endRow ? endCol : cols;
        if (to > from) SetBackground(v, from, row, to - from, background);
    }
}

void NoteFoundMatch(Viewer& v, FilePos m, int length) {
    SearchState& s = v.search;
    const FilePos size = v.file.fileSize;
    s.continuePos = m >= size ? 0 : m + 1;
    s.foundFirst = m;
    s.foundEnd = m + static_cast<FilePos>(length);
    if (s.foundEnd >= size) --s.foundEnd;
    if (s.beepArmed && IsOn(v.settings.optBeepOnWrap)) v.console.Tone(1700, 2);
}

void ShowFoundMatch(Viewer& v, FilePos m, int length) {
    SearchState& s = v.search;
    s.marks.searchMarked = true;  // its other matches are marked on every page
    SaveLastPos(v);
    v.view.topPos = m;
    MarkTopStale(v.view);
    NoteFoundMatch(v, m, length);
    // The first step reaches the start of the match's own line, so the match
    // normally stands on the third line of the page.
    for (int i = 0; i < 3 && v.view.topPos != 0; ++i) LineUp(v);

    Seek seek = Seek::Invisible;
    for (;;) {
        seek = SeekColumn(v);
        if (seek != Seek::Invisible || !IsOn(v.settings.htmlFilter)) break;
        // Hidden inside a tag: show the page without the filter.
        v.settings.htmlFilter = kOff;
        v.view.columnOffset = 0;
        v.settings.leftMargin.set(0);
    }
    if (seek == Seek::Cancelled) return;
    Redraw(v);
    DrawNormalBar(v);
    int top = TextAreaStartRow(v.view);
    if (seek == Seek::Visible) {
        const MatchNotes& cells = v.build.match;
        MarkCells(v, cells.startRow, cells.startCol, cells.endRow, cells.endCol);
    } else {
        // Still out of sight: the match becomes the first byte of the page.
        v.view.topPos = m;
        v.view.columnOffset = 0;
        MarkTopStale(v.view);
        Redraw(v);
        DrawNormalBar(v);
        int margin = v.settings.leftMargin.get();
        int room = v.view.geometry.screenCols - margin;
        SetBackground(v, margin, top, length < room ? length : room, v.settings.palette[2]);
    }
    v.view.matchShown = true;
    s.lastSearchFound = true;
}

}  // namespace morlanta
