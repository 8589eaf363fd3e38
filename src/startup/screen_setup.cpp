/*
 * Picks the text size from the console's window, keeps the screen found at start in v.startup, and
 * derives the view's rows and columns from the size in force. A screen size within the limits is
 * left as it is; others go through UseWindow, and the key viewer has its own choice.
 * ComputeGeometry reads the size back from the console, so it belongs after any change of size.
 */
#include "startup/screen_setup.h"

#include <algorithm>

#include "ui/input_line.h"
#include "viewer.h"

namespace morlanta {

bool ScreenModeAccepted(int cols, int rows) {
    return cols >= kLeastScreenCols && cols <= kMaxScreenCols && rows >= kLeastScreenRows && rows <= kMaxScreenRows;
}

bool WindowLargeEnough(int cols, int rows) { return cols >= kLeastScreenCols && rows >= kLeastScreenRows; }

void UseWindow(Console& c, int cols, int rows) {
    if (!WindowLargeEnough(cols, rows)) {
        c.SetTextMode();
        return;
    }
    c.SetTextSize(std::min(cols, kMaxScreenCols), std::min(rows, kMaxScreenRows));
}

void UseKeyViewerScreen(Console& c, int cols, int rows) {
    if (cols >= kKeyViewerCols && rows == kKeyViewerRows) c.SetTextSize(kKeyViewerCols, kKeyViewerRows);
    else c.SetTextMode();
}

void SetUpScreen(Viewer& v) {
    Console& c = v.console;
    // Queried before the calls below change anything.
    v.startup.savedScreen = c.QueryScreen();
    const ScreenInfo& s = v.startup.savedScreen;
    if (v.startup.keyViewer) UseKeyViewerScreen(c, s.cols, s.rows);
    else if (!ScreenModeAccepted(s.cols, s.rows)) UseWindow(c, s.cols, s.rows);
    c.SaveUserScreen();
    if (s.page != 0) c.ShowPage(0);
    if (s.cursorStart != 14 || s.cursorEnd != 15) {
        c.SetCursorShape(14, 15);
        v.startup.cursorShapeChanged = true;
    }
    v.startup.screenSetUp = true;
}

void ComputeGeometry(Viewer& v) {
    ScreenGeometry& g = v.view.geometry;
    g.screenRows = v.console.ScreenRows();
    g.screenCols = v.console.ScreenCols();
    g.lastRow = g.screenRows - 1;
    g.lastCol = g.screenCols - 1;
    g.halfRows = g.screenRows / 2;
    g.nearRightCol = g.screenCols - 5;
    g.rowBytes = g.screenCols * 2;
    // Offsets of an 80 x 25 block centred on the screen, negative on a smaller one: 40 columns
    // give -20.
    g.centreCol = (g.screenCols - 80) / 2;
    g.centreRow = (g.screenRows - 25) / 2;
    g.textRows = v.view.fullScreen ? g.screenRows : g.screenRows - 2;
    PlaceInputFields(v);
}

}  // namespace morlanta
