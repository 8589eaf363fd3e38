// The windows standing on the screen, lowest first. Nothing under a window is
// saved, so each window that waits for the user names the routine that draws
// it whole from its own state while it stands. When the terminal is resized
// under an open window, the view below is rebuilt at the new size and these
// routines draw every open window again over it, in the order they opened,
// with the state each one had (the selected button, the typed text, the
// cursor). The modal loops wait through WaitIdle (ui/wait), which takes the resize.
#pragma once

#include "ui/dialog_state.h"

namespace morlanta {

struct Viewer;

// Stands for a window while it is on the screen: made before the window is
// first drawn, gone when it closes. Windows nest as the calls do.
class WindowOnScreen {
public:
    WindowOnScreen(Viewer& v, WindowDrawing draw, const void* context = nullptr);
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

// Draws every open window again, lowest first, over a view just drawn; the
// window on top keeps the window record it works with.
void DrawOpenWindows(Viewer& v);

}  // namespace morlanta
