// The video set-up of the first start and the screen geometry derived from it.
#pragma once

namespace morlanta {

struct Viewer;

// Takes the screen over: mode, user screen, cursor shape (first open only).
void SetUpScreen(Viewer& v);
// Fills the screen geometry from the console's size.
void ComputeGeometry(Viewer& v);
// Columns 80..132 and rows 25..64, both bounds included.
bool ScreenModeAccepted(int cols, int rows);

}  // namespace morlanta
