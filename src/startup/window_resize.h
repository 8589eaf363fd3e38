// The window resized while viewing: the screen follows its size, the page
// keeps its first line and everything is drawn again. A window too small
// shows only a notice until it is large enough.
#pragma once

namespace morlanta {

struct Viewer;

// The least window a run draws in: 40 x 10, the key-code viewer 80 x 24
// (its screen of keys is laid out for 80 columns).
struct LeastWindow {
    int cols = 0;
    int rows = 0;
    bool Holds(int windowCols, int windowRows) const { return windowCols >= cols && windowRows >= rows; }
};
LeastWindow LeastWindowOf(const Viewer& v);

// Takes a resize the console reports, if any; true when the screen was drawn again.
bool TakeWindowResize(Viewer& v);
// Sets the screen for the window's size now and draws everything again;
// waits behind a notice while the window is smaller than the least window.
void FollowWindowSize(Viewer& v);
// At the start: waits behind the notice while the window is smaller than
// the least window. The keys typed meanwhile are kept for the view; F10,
// Esc, q and Ctrl-C end the run.
void WaitForLeastWindow(Viewer& v);
// The notice of a window too small, at most maxLength bytes (no end byte
// counted): "Window 30 x 8: needs 40 x 10", shorter forms where it does not fit.
int TooSmallNotice(int cols, int rows, const LeastWindow& least, char* out, int maxLength);

}  // namespace morlanta
