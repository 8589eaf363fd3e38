#include "startup/window_resize.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialogs/exit_program.h"
#include "startup/open_sequence.h"
#include "startup/screen_setup.h"
#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr uint8_t kNoticeAttr = 0x07;
constexpr uint8_t kCtrlCChar = 0x03;

// What the keys typed behind the notice do: wait for the view (during a
// run), or, at the start, end the run for F10, Esc, q and Ctrl-C.
enum class NoticeKeys { Wait, Leave };

// The notice alone, centred on a screen of the window's size.
void ShowTooSmall(Viewer& v, const ScreenInfo& s, const LeastWindow& least) {
    Console& c = v.console;
    c.SetTextSize(std::max(s.cols, 1), std::max(s.rows, 1));
    c.ClearScreen(kNoticeAttr);
    char text[64];
    const int n = TooSmallNotice(s.cols, s.rows, least, text, std::min(c.ScreenCols(), static_cast<int>(sizeof text) - 1));
    ScreenCell* cells = c.Cells();
    const int row = c.ScreenRows() / 2;
    const int col = (c.ScreenCols() - n) / 2;
    for (int i = 0; i < n; ++i)
        cells[row * c.ScreenCols() + col + i] = ScreenCell{static_cast<uint8_t>(text[i]), kNoticeAttr};
    c.HideCursor();
}

// The keys that end the run from the notice: F10, Esc, q and Ctrl-C.
bool LeavesFromNotice(KeyWord key) {
    const uint8_t ch = CharCode(key);
    return key == keys::F10 || ch == kEscChar || ch == 'q' || ch == 'Q' || ch == kCtrlCChar;
}

// The keys typed while the notice stands, given back in their order when
// the window is large enough. Fixed in size: once it is full, the keys
// after stay with the console.
struct HeldKeys {
    static constexpr int kMax = 64;
    KeyWord keys[kMax] = {};
    int count = 0;
};

// Reads the keys waiting: a key that leaves ends the run, the others are held.
void TakeNoticeKeys(Viewer& v, HeldKeys& held) {
    Console& c = v.console;
    while (held.count < HeldKeys::kMax && c.KeyWaiting()) {
        const KeyWord key = c.ReadKey();
        if (LeavesFromNotice(key)) {
            // The key-code viewer keeps no file; a run ends as with F10.
            if (v.startup.keyViewer) LeaveScreenAndEnd(v, 0);
            ExitCommand(v);
        }
        held.keys[held.count++] = key;
    }
}

// Waits until the window is at least the least size again; the keys typed
// meanwhile wait for the view, but with NoticeKeys::Leave those that leave
// end the run.
void WaitForRoom(Viewer& v, ScreenInfo& s, const LeastWindow& least, NoticeKeys noticeKeys) {
    Console& c = v.console;
    HeldKeys held;
    ShowTooSmall(v, s, least);
    while (!least.Holds(s.cols, s.rows)) {
        if (noticeKeys == NoticeKeys::Leave) TakeNoticeKeys(v, held);
        WaitIdle(v, DueTimes{}, ResizeWait::Later);
        if (!c.TakeResize()) continue;
        s = c.QueryScreen();
        if (!least.Holds(s.cols, s.rows)) ShowTooSmall(v, s, least);
    }
    for (int i = 0; i < held.count; ++i) c.PushKey(held.keys[i]);
}

}  // namespace

LeastWindow LeastWindowOf(const Viewer& v) {
    if (v.startup.keyViewer) return LeastWindow{kKeyViewerCols, kKeyViewerRows};
    return LeastWindow{kLeastScreenCols, kLeastScreenRows};
}

void WaitForLeastWindow(Viewer& v) {
    Console& c = v.console;
    ScreenInfo s = c.QueryScreen();
    const LeastWindow least = LeastWindowOf(v);
    if (least.Holds(s.cols, s.rows)) return;
    WaitForRoom(v, s, least, NoticeKeys::Leave);
    if (v.startup.keyViewer) UseKeyViewerScreen(c, s.cols, s.rows);
    else UseWindow(c, s.cols, s.rows);
}

namespace {

// The view drawn whole: row 0, the page and the bar of the current view.
void DrawEverything(Viewer& v) {
    const ViewUnderWindows under(v);
    Console& c = v.console;
    c.ClearScreen(v.attrs.TextAttr);
    if (v.view.hexMode) PutViewBack(v);
    else ShowWholePage(v);
    c.HideCursor();
}

}  // namespace

int TooSmallNotice(int cols, int rows, const LeastWindow& least, char* out, int maxLength) {
    const char* forms[] = {"Window %d x %d: needs %d x %d", "%dx%d: needs %dx%d", "%dx%d<%dx%d"};
    char text[64];
    int n = 0;
    for (const char* form : forms) {
        n = std::snprintf(text, sizeof text, form, cols, rows, least.cols, least.rows);
        if (n <= maxLength) break;
    }
    n = std::clamp(n, 0, maxLength);
    std::memcpy(out, text, static_cast<size_t>(n));
    return n;
}

void FollowWindowSize(Viewer& v) {
    Console& c = v.console;
    ScreenInfo s = c.QueryScreen();
    const LeastWindow least = LeastWindowOf(v);
    if (!least.Holds(s.cols, s.rows)) WaitForRoom(v, s, least, NoticeKeys::Wait);
    if (v.startup.keyViewer) UseKeyViewerScreen(c, s.cols, s.rows);
    else UseWindow(c, s.cols, s.rows);
    ComputeGeometry(v);
    SetUpPageBuffers(v.view);
    if (v.startup.mousePresent && !IsOn(v.view.remote)) {
        const ScreenGeometry& g = v.view.geometry;
        c.MouseLimits(0, g.lastCol, 0, g.lastRow);
    }
    // The bars of held modifiers come back at the next pass of the event reader.
    v.events.shiftBar = v.events.altBar = v.events.ctrlBar = false;
    v.events.shiftPageDone = false;
    MeasureOpenWindowsAgain(v);
    // The key-code viewer draws its whole screen itself; with no file viewed
    // (the favourites of /f) the windows stand on the cleared screen.
    if (!v.startup.keyViewer && v.file.fileOpen) DrawEverything(v);
    // A dialog, menu or help window open over the view stands again on it.
    DrawOpenWindows(v);
}

bool TakeWindowResize(Viewer& v) {
    if (!v.console.TakeResize()) return false;
    FollowWindowSize(v);
    return true;
}

}  // namespace morlanta
