/*
 * Reads the window's size and keeps it beside the size of the screen drawn in it. A change of the
 * window sets a flag and raises a counter, and the two have separate readers, so the viewer taking
 * the change does not hide it from the idle wait.
 */
#include "platform/terminal/terminal_size.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "platform/console.h"

namespace morlanta {

bool ReadWindowSize(int fd, int& cols, int& rows) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    cols = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

void TerminalSize::Start(int windowCols, int windowRows) {
    windowCols_ = windowCols;
    windowRows_ = windowRows;
    cols_ = std::min(windowCols, kMaxScreenCols);
    rows_ = std::min(windowRows, kMaxScreenRows);
}

void TerminalSize::TakeWindow(int windowCols, int windowRows) {
    if (windowCols == windowCols_ && windowRows == windowRows_) return;
    windowCols_ = windowCols;
    windowRows_ = windowRows;
    resized_ = true;
    ++changes_;
}

bool TerminalSize::TakeResize() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

// Compares counters, so three changes between two waits still give a single true.
bool TerminalSize::ChangedSinceLastWait() {
    const bool changed = changes_ != changesSeen_;
    changesSeen_ = changes_;
    return changed;
}

void TerminalSize::SetScreen(int cols, int rows) {
    cols_ = std::clamp(cols, 1, kMaxScreenCols);
    rows_ = std::clamp(rows, 1, kMaxScreenRows);
}

}  // namespace morlanta
