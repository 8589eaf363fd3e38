// The mouse in the text window: a click on the top line or the bottom bar is
// looked up in a table; a click on the text scrolls it, with a modifier held
// it reaches the calculator, the quick search or the long moves. In Remote
// mode the buttons alone scroll, turned into cursor keys.
#include "startup/text_mouse.h"

#include "bookmarks/bookmark_bars.h"
#include "bookmarks/bookmarks.h"
#include "chrome/bars.h"
#include "chrome/bookmark_lines.h"
#include "chrome/top_line.h"
#include "help/calculator.h"
#include "navigation/search.h"
#include "startup/dispatch.h"
#include "startup/top_line_click.h"
#include "ui/dialog_state.h"
#include "ui/key_flush.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

bool ReleasedInPlace(Viewer& v) { return v.console.WaitMouseRelease(); }

bool UnWrap(const Viewer& v) { return !IsOn(v.settings.wrap); }

// Row 0: the information line, or the bookmark line of the bar shown.
void TopRowClick(Viewer& v, int col, bool right) {
    if (!ReleasedInPlace(v)) return;
    if (v.events.shiftBar) return;
    if (v.events.altBar) {
        DispatchBar(v, kToggleBookmarkBar, col);
        DrawToggleBookmarkLine(v);
    } else if (v.events.ctrlBar) {
        DispatchBar(v, kGoToBookmarkBar, col);
        DrawGoToBookmarkLine(v);
    } else {
        TopLineClick(v, col, right);
    }
    MouseRefresh(v);
}

// An item of the bar left out on a narrow screen opens nothing.
void BarClick(Viewer& v, const BarTableEntry* table, BarKind bar, int col) {
    if (ReleasedInPlace(v) && BarCellShown(v, bar, col)) DispatchBar(v, table, col);
}

void Twice(Viewer& v, Command c) {
    c(v);
    c(v);
}

}  // namespace

void LeftClick(Viewer& v, int col, int row) {
    v.dialog.click.left = true;
    v.dialog.click.right = false;
    const ScreenGeometry& g = v.view.geometry;
    bool lastRow = row == g.lastRow;
    if (row == 0 && !v.view.fullScreen) {
        TopRowClick(v, col, false);
    } else if (v.events.shiftBar) {
        if (lastRow) BarClick(v, kShiftBarTable, BarKind::Shift, col);
        else if (ReleasedInPlace(v)) CalcSubtract(v);
    } else if (v.events.altBar) {
        if (lastRow) BarClick(v, kAltBarTable, BarKind::Alt, col);
        else if (ReleasedInPlace(v)) {
            if (RightAltDown(v.console)) QuickSearch(v, 2);
            else PasteWordSearch(v);
        }
    } else if (v.events.ctrlBar) {
        if (lastRow) BarClick(v, kCtrlBarTable, BarKind::Ctrl, col);
        else if (ReleasedInPlace(v)) {
            if (UnWrap(v) && col <= 5) StartOfLine(v);
            else if (UnWrap(v) && col >= g.nearRightCol) EndOfLine(v);
            else if (row >= g.halfRows) TenPagesDown(v);
            else TenPagesUp(v);
        }
    } else if (lastRow && !v.view.fullScreen) {
        BarClick(v, kNormalBarLeft, BarKind::Normal, col);
    } else {
        // No wait for the release: holding the button repeats the move.
        if (UnWrap(v) && col <= 5) Twice(v, ColumnLeft);
        else if (UnWrap(v) && col >= g.nearRightCol) Twice(v, ColumnRight);
        else if (row >= g.halfRows) Twice(v, LineDownCommand);
        else Twice(v, LineUpCommand);
    }
    v.console.WaitTicks(1);
}

void RightClick(Viewer& v, int col, int row) {
    v.dialog.click.left = false;
    v.dialog.click.right = true;
    const ScreenGeometry& g = v.view.geometry;
    bool lastRow = row == g.lastRow;
    if (row == 0 && !v.view.fullScreen) {
        TopRowClick(v, col, true);
    } else if (v.events.shiftBar) {
        if (lastRow) BarClick(v, kShiftBarTable, BarKind::Shift, col);
        else if (ReleasedInPlace(v)) CalcAdd(v);
    } else if (v.events.altBar) {
        if (lastRow) BarClick(v, kAltBarTable, BarKind::Alt, col);
        else if (ReleasedInPlace(v)) QuickSearch(v, RightAltDown(v.console) ? 4 : 0);
    } else if (v.events.ctrlBar) {
        if (lastRow) BarClick(v, kCtrlBarTable, BarKind::Ctrl, col);
        else if (ReleasedInPlace(v)) {
            if (UnWrap(v) && col <= 5) StartOfLine(v);
            else if (UnWrap(v) && col >= g.nearRightCol) EndOfLine(v);
            else if (row >= g.halfRows) EndOfFile(v);
            else StartOfFile(v);
        }
    } else if (lastRow && !v.view.fullScreen) {
        BarClick(v, kNormalBarRight, BarKind::Normal, col);
    } else if (ReleasedInPlace(v)) {
        if (UnWrap(v) && col <= 5) Left40(v);
        else if (UnWrap(v) && col >= g.nearRightCol) Right40(v);
        else if (row >= g.halfRows) PageDownCommand(v);
        else PageUpCommand(v);
    }
    v.console.WaitTicks(1);
}

bool RemoteMouse(Viewer& v) {
    EventState& e = v.events;
    Console& c = v.console;
    if (e.remoteHoldUp || e.remoteHoldDown) {
        bool up = e.remoteHoldUp;
        c.WaitTicks(1);
        if (c.MouseRead().buttons == 0) {
            (up ? e.remoteHoldUp : e.remoteHoldDown) = false;
            return false;
        }
        c.PushKey(up ? keys::Up : keys::Down);
        return true;
    }
    uint8_t buttons = c.MouseRead().buttons;
    if (buttons == 0) return false;
    bool left = (buttons & kMouseLeft) != 0;
    // A press held longer than 4 ticks scrolls line by line; a short click pages.
    c.WaitTicks(4);
    if (c.MouseRead().buttons != 0) {
        (left ? e.remoteHoldDown : e.remoteHoldUp) = true;
        c.PushKey(left ? keys::Down : keys::Up);
    } else {
        c.PushKey(left ? keys::PgDn : keys::PgUp);
        c.WaitTicks(1);
    }
    return true;
}

}  // namespace morlanta
