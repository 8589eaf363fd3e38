// The on-screen keyboard under the input dialogs, worked with the mouse.
#pragma once

namespace morlanta {

struct Viewer;

// Draws the keyboard at the dialog's keyboard cell when showKeyboard is on;
// true when shown.
bool ShowKeyboard(Viewer& v);
// Acts on the last mouse click when it falls on the keyboard (it may push key
// words); true when handled.
bool KeyboardClick(Viewer& v);
// The Show/Hide label's action: switches showKeyboard; true when the keyboard
// is shown now.
bool ToggleKeyboard(Viewer& v);

}  // namespace morlanta
