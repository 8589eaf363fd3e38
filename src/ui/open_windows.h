// The windows standing on the screen, lowest first. Nothing under a window is
// saved, so each window that waits for the user names the routine that draws
// it whole from its own state while it stands. When the terminal is resized
// under an open window, the view below is rebuilt at the new size and these
// routines draw every open window again over it, in the order they opened,
// with the state each one had (the selected button, the typed text, the
// cursor). The modal loops wait through WaitIdle (ui/wait), which takes the resize.
//
// A window larger than the screen is never drawn in pieces: the cells each
// open window writes are measured as it draws, and once one falls outside
// the screen the screen shows only a centred notice naming the window and
// the size it needs ("Help needs 71 x 22; the window is 60 x 20"). The
// window goes on as it would (Esc closes it), its cells unseen, until it
// closes or a resize large enough draws it whole.
#pragma once

#include "ui/dialog_state.h"

namespace morlanta {

struct Viewer;

// Stands for a window while it is on the screen: made before the window is
// first drawn, gone when it closes. Windows nest as the calls do.
class WindowOnScreen {
public:
    // `name` stands in the notice of a window too large ("Help"); nullptr: "This window".
    WindowOnScreen(Viewer& v, WindowDrawing draw, const void* context = nullptr, const char* name = nullptr);
    ~WindowOnScreen();
    WindowOnScreen(const WindowOnScreen&) = delete;
    WindowOnScreen& operator=(const WindowOnScreen&) = delete;

private:
    Viewer& v_;
    bool entered_ = false;
};

// While it stands, the windows open so far are covered: a caller that draws
// the view over them (to show a window of its own on the bare page) keeps
// them from being drawn again after a resize until it ends.
class ViewOverWindows {
public:
    explicit ViewOverWindows(Viewer& v);
    ~ViewOverWindows();
    ViewOverWindows(const ViewOverWindows&) = delete;
    ViewOverWindows& operator=(const ViewOverWindows&) = delete;

private:
    Viewer& v_;
    int before_;
};

// While it stands, the view is drawn under the open windows: its cells are
// not theirs. When it ends with a window too large open, the notice is
// drawn again over the view.
class ViewUnderWindows {
public:
    explicit ViewUnderWindows(Viewer& v);
    ~ViewUnderWindows();
    ViewUnderWindows(const ViewUnderWindows&) = delete;
    ViewUnderWindows& operator=(const ViewUnderWindows&) = delete;

private:
    Viewer& v_;
};

// Forgets what the open windows measured: the screen changed its size, and
// they will be drawn again on it.
void MeasureOpenWindowsAgain(Viewer& v);
// Draws every open window again, lowest first, over a view just drawn; the
// window on top keeps the window record it works with. Each is measured
// again at the screen's size.
void DrawOpenWindows(Viewer& v);

// The cell output asks for every cell it writes: false when the cell must
// not be written, as a window too large is open (its notice stands). The
// cells of the window being drawn are measured.
bool TakeWindowCell(Viewer& v, int col, int row);
// A window that knows it does not fit (a menu taller than the rows above
// the bar) says so, with the screen it needs: the notice stands for it.
void WindowDoesNotFit(Viewer& v, int needCols, int needRows);
// True while an open window is too large for the screen.
bool WindowsTooLarge(const Viewer& v);

// The notice of a window too large, at most maxLength bytes: "Help needs 71
// x 22; the window is 60 x 20", shorter forms where that does not fit.
int WindowNoticeText(const char* name, int needCols, int needRows, int cols, int rows, char* out, int maxLength);

}  // namespace morlanta
