// The sizes the terminal console keeps: the screen the viewer draws, the
// window's real size, and the changes of the window's size that the viewer
// (TakeResize) and the idle wait were not told of yet. Pure: the window's
// size is read by ReadWindowSize and handed in.
#pragma once

#include <cstdint>

namespace morlanta {

// The window's size in cells, from the terminal's descriptor; false (nothing
// set) when it cannot tell: not a terminal, or a size of zero.
bool ReadWindowSize(int fd, int& cols, int& rows);

class TerminalSize {
public:
    // At the start: the window as read, and a screen of it up to the largest
    // the viewer draws. No change is counted.
    void Start(int windowCols, int windowRows);
    // The window's size as read now; a change is kept for TakeResize and for
    // the next idle wait.
    void TakeWindow(int windowCols, int windowRows);
    // True once for the changes since the last call: the viewer follows them.
    bool TakeResize();
    // True once when the window changed since the last idle wait asked.
    bool ChangedSinceLastWait();

    // The screen the viewer draws: 80 x 25 until set, clamped to 1 up to the
    // largest screen.
    void SetScreen(int cols, int rows);
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    int WindowCols() const { return windowCols_; }
    int WindowRows() const { return windowRows_; }
    // The window holds the whole screen (it may be larger).
    bool ScreenFits() const { return windowCols_ >= cols_ && windowRows_ >= rows_; }

private:
    int cols_ = 80, rows_ = 25;              // the screen the viewer draws
    int windowCols_ = 80, windowRows_ = 25;  // the window's real size
    bool resized_ = false;                   // changed, and the viewer not told yet
    uint64_t changes_ = 0;                   // changes of the window's size seen
    uint64_t changesSeen_ = 0;               // as the last idle wait left them
};

}  // namespace morlanta
