// The window resized while viewing: the screen follows its size, the page
// keeps its first line and everything is drawn again. A window too small
// shows only a notice until it is large enough.
#pragma once

namespace morlanta {

struct Viewer;

// Takes a resize the console reports, if any; true when the screen was drawn again.
bool TakeWindowResize(Viewer& v);
// Sets the screen for the window's size now and draws everything again;
// waits behind a notice while the window is smaller than 80 x 24.
void FollowWindowSize(Viewer& v);
// The notice of a window too small, at most maxLength bytes (no end byte
// counted): "Window 60 x 20: needs 80 x 24", shorter forms where it does not fit.
int TooSmallNotice(int cols, int rows, char* out, int maxLength);

}  // namespace morlanta
