#include "startup/window_resize.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// The notice alone, centred on a screen of the window's size.
void ShowTooSmall(Viewer& v, int cols, int rows) {
    Console& c = v.console;
    c.SetTextSize(std::max(cols, 1), std::max(rows, 1));
    c.ClearScreen(kNoticeAttr);
    char text[64];
    const int n = TooSmallNotice(cols, rows, text, std::min(c.ScreenCols(), static_cast<int>(sizeof text) - 1));
    ScreenCell* cells = c.Cells();
    const int row = c.ScreenRows() / 2;
    const int col = (c.ScreenCols() - n) / 2;
    for (int i = 0; i < n; ++i)
        cells[row * c.ScreenCols() + col + i] = ScreenCell{static_cast<uint8_t>(text[i]), kNoticeAttr};
    c.HideCursor();
}

// Waits, keys left waiting, until the window is at least 80 x 24 again.
void WaitForRoom(Viewer& v, ScreenInfo& s) {
    Console& c = v.console;
    ShowTooSmall(v, s.cols, s.rows);
    while (!WindowLargeEnough(s.cols, s.rows)) {
        WaitIdle(v, DueTimes{}, ResizeWait::Later);
        if (!c.TakeResize()) continue;
        s = c.QueryScreen();
        if (!WindowLargeEnough(s.cols, s.rows)) ShowTooSmall(v, s.cols, s.rows);
    }
}

// The view drawn whole: row 0, the page and the bar of the current view.
void DrawEverything(Viewer& v) {
    Console& c = v.console;
    c.ClearScreen(v.attrs.TextAttr);
    if (v.view.hexMode) PutViewBack(v);
    else ShowWholePage(v);
    c.HideCursor();
}

}  // namespace

int TooSmallNotice(int cols, int rows, char* out, int maxLength) {
    const char* forms[] = {"Window %d x %d: needs %d x %d", "%dx%d: needs %dx%d", "%dx%d<%dx%d"};
    char text[64];
    int n = 0;
    for (const char* form : forms) {
        n = std::snprintf(text, sizeof text, form, cols, rows, kLeastScreenCols, kLeastScreenRows);
        if (n <= maxLength) break;
    }
    n = std::clamp(n, 0, maxLength);
    std::memcpy(out, text, static_cast<size_t>(n));
    return n;
}

void FollowWindowSize(Viewer& v) {
    Console& c = v.console;
    ScreenInfo s = c.QueryScreen();
    if (!WindowLargeEnough(s.cols, s.rows)) WaitForRoom(v, s);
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
