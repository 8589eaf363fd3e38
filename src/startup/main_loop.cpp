// The main loop and the event reader. While no key waits, the reader serves
// the mouse (clicks become commands; in Remote mode button presses become
// cursor keys) and follows the Shift, Alt and Ctrl keys, changing the bottom
// bar and redrawing the page where what it shows depends on them.
#include "startup/main_loop.h"

#include "bookmarks/bookmarks.h"
#include "chrome/bars.h"
#include "chrome/toggles.h"
#include "dialogs/full_path.h"
#include "dialogs/new_file.h"
#include "dialogs/user_screen.h"
#include "files/file_window.h"
#include "help/calculator.h"
#include "navigation/follow_mode.h"
#include "navigation/screen.h"
#include "navigation/search.h"
#include "startup/dispatch.h"
#include "startup/open_sequence.h"
#include "startup/stream_arrival.h"
#include "startup/text_mouse.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

namespace {


// What one pass of the event reader found: Restart when it changed the bars
// or acted on the mouse, so that the next pass looks again at once.
enum class Pass { Restart, ReadKeyboard, KeyPushed };

// Either Shift held.
Pass ShiftHeld(Viewer& v, uint16_t flags) {
    EventState& e = v.events;
    e.rightShiftHeld = (flags & kRightShiftBit) != 0;
    e.leftShiftHeld = !e.rightShiftHeld;
    // The page is built once for the Shift bar, before the bar is drawn: the
    // visible-space dots and the substitutes are left out.
    if (!e.shiftPageDone) {
        ComposeScreenFor(v, PageBar::Shift);
        e.shiftPageDone = true;
    }
    CalcUpdate(v);
    if (e.shiftBar) return Pass::ReadKeyboard;
    DrawShiftBar(v);
    CalcClearText(v);
    e.shiftBar = true;
    return Pass::Restart;
}

// No Shift held: Alt before Ctrl.
Pass OtherModifiers(Viewer& v, uint16_t flags) {
    EventState& e = v.events;
    e.shiftPageDone = false;
    CalcShiftUp(v);
    if (e.shiftBar) {
        DrawNormalBar(v);
        CalcClearText(v);
        e.shiftBar = false;
        Redraw(v);
        return Pass::Restart;
    }
    if ((flags & kAltBit) != 0) {
        PageStartUpdate(v);
        if (e.altBar) return Pass::ReadKeyboard;
        DrawAltBar(v);
        e.altBar = true;
        return Pass::Restart;
    }
    if (e.altBar) {
        DrawNormalBar(v);
        e.altBar = false;
        PageStartLineNotDrawn(v);
        return Pass::Restart;
    }
    if ((flags & kCtrlBit) != 0) {
        if (e.ctrlBar) return Pass::ReadKeyboard;
        DrawCtrlBar(v);
        e.ctrlBar = true;
        return Pass::Restart;
    }
    if (e.ctrlBar) {
        DrawNormalBar(v);
        e.ctrlBar = false;
        Redraw(v);
        return Pass::Restart;
    }
    return Pass::ReadKeyboard;
}

Pass ServeMouse(Viewer& v) {
    if (IsOn(v.view.remote)) return RemoteMouse(v) ? Pass::KeyPushed : Pass::ReadKeyboard;
    MouseState m = v.console.MouseRead();
    if ((m.buttons & kMouseLeft) != 0) {
        LeftClick(v, m.col, m.row);
        return Pass::Restart;
    }
    if ((m.buttons & (kMouseRight | kMouseMiddle)) != 0) {
        RightClick(v, m.col, m.row);
        return Pass::Restart;
    }
    return Pass::ReadKeyboard;
}

Pass EventPass(Viewer& v, DueTimes due) {
    // The wait sleeps until input, a due time, more of a stream or a change
    // of the viewed file, whatever the stored halt option says: a viewer
    // waiting for a key never keeps a core busy.
    AddFileWatch(v, due);
    const WaitResult woke = WaitIdle(v, due);
    ShowStreamNews(v, TakeStreamNews(v, due, woke, StreamDrawingWaits(v)));
    if (woke.redrawn) return Pass::Restart;
    // A change shown needs no second look: the bars stay as they are.
    ShowFileChanges(v, due, woke);
    if (v.startup.mousePresent) {
        Pass p = ServeMouse(v);
        if (p != Pass::ReadKeyboard) {
            StopFollowing(v, 0);
            return p;
        }
    }
    uint16_t flags = v.console.ExtShiftFlags();
    if ((flags & (kLeftShiftBit | kRightShiftBit)) != 0) return ShiftHeld(v, flags);
    return OtherModifiers(v, flags);
}

void QuickSearchKey(Viewer& v) {
    // The Enter pushed ahead closes the search dialog at once.
    v.console.PushKey(keys::Enter);
    PasteWordSearch(v);
}

}  // namespace

KeyWord NextEvent(Viewer& v) {
    // The first pass (after a command) and a pass after a change look again
    // on the next tick even when nothing comes: a bar just drawn wants its
    // page, the calculator and the page start their values, where the
    // terminal tells of a held modifier once. Then the wait sleeps until input.
    bool lookAgain = true;
    for (;;) {
        DueTimes due;
        if (lookAgain) due.Add(v.console.TickCount() + 1);
        WatchArrivingStream(v, due, StreamDrawingWaits(v));
        const Pass p = EventPass(v, due);
        lookAgain = p == Pass::Restart;
        if (lookAgain) continue;
        if (v.console.KeyWaiting()) return v.console.ReadKey();
    }
}

bool HandleLoopKey(Viewer& v, KeyWord key) {
    switch (key) {
        case keys::CtrlO: case keys::AltO: case keys::F12: ShowUserScreen(v); return true;
        case keys::CtrlP: case keys::AltP: case keys::F11: ShowFullPath(v); return true;
        case keys::CtrlN: OpenNewFile(v, OpenAnotherFile); return true;
        case keys::CtrlA:
            if (IsOn(v.view.remote)) ToggleFullScreen(v);
            return true;
        case keys::CtrlS:
            if (!IsOn(v.settings.textFilter)) ToggleVisibleSpaces(v);
            return true;
        case keys::CtrlH:
            if (IsOn(v.settings.highlight) && IsOn(v.settings.hlNumbers)) ToggleHexNumbers(v);
            return true;
        case keys::CtrlF: QuickSearchKey(v); return true;
        case keys::CtrlL: v.console.RepaintAll(); return true;
        case keys::CtrlW: case keys::AltW: ToggleWordWrap(v); return true;
        default: return false;
    }
}

void MainLoop(Viewer& v) {
    for (;;) {
        KeyWord key = NextEvent(v);
        EndSearchNote(v);
        EndFollowNotice(v);
        TakeViewedFileSize(v);
        if (StopFollowing(v, key)) continue;
        if (HasScan(key, Scan::F10) || CharCode(key) == kEscChar) return;
        if (HandleLoopKey(v, key)) continue;
        if (HandleBookmarkKey(v, key)) continue;
        DispatchKey(v, kTextKeyTable, key);
    }
}

}  // namespace morlanta
