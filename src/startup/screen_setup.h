// The video set-up of the first start and the screen geometry derived from it.
#pragma once

namespace morlanta {

class Console;
struct Viewer;

// Takes the screen over: mode, user screen, cursor shape (first open only).
void SetUpScreen(Viewer& v);
// Fills the screen geometry from the console's size.
void ComputeGeometry(Viewer& v);
// The screens drawn as they stand: 80..300 columns, 24..100 rows, bounds included.
bool ScreenModeAccepted(int cols, int rows);
// A window of at least 40 x 10.
bool WindowLargeEnough(int cols, int rows);
// The key-code viewer's least screen.
constexpr int kKeyViewerCols = 80;
constexpr int kKeyViewerRows = 24;
// Sets the screen for a window of cols x rows: the window whole up to the
// largest screen, which a larger window shows in its top left corner; the
// 80 x 25 text mode for a window too small.
void UseWindow(Console& c, int cols, int rows);
// The key-code viewer's screen: the 80 x 25 text mode, or 80 x 24 in a window
// of 24 rows, where it would lose its last row.
void UseKeyViewerScreen(Console& c, int cols, int rows);

}  // namespace morlanta
