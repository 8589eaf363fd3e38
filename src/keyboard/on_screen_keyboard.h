// The on-screen keyboard under the input dialogs, worked with the mouse: a
// left click on a key pushes the key word of its character in the English or
// the Russian layout, shifted or not; the special keys push editing keys or
// switch the shift state or the layout. It stands at the dialog's keyboard
// cell in the dialog's colour set (DialogState); its three flags live in the
// settings block.
#pragma once

namespace morlanta {

struct Viewer;

// Draws the keyboard at the dialog's keyboard cell when showKeyboard is on;
// true when shown. The dialog's window record is left as it was.
bool ShowKeyboard(Viewer& v);
// Acts on the last mouse click when it falls on the keyboard (it may push key
// words); true when handled.
bool KeyboardClick(Viewer& v);
// The Show/Hide label's action: switches showKeyboard. Shown now: draws the
// keyboard and the label "[ Hide Keyboard ]", returns true. Hidden now:
// returns false, and the dialog copies the page back and draws itself again.
bool ToggleKeyboard(Viewer& v);

}  // namespace morlanta
