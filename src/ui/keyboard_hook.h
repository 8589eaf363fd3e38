// The input dialogs' way to the on-screen keyboard, which lives above the
// toolkit: three functions the start of the run installs. A null pointer
// means there is no keyboard: nothing is drawn and no click is taken.
#pragma once

namespace morlanta {

struct Viewer;

struct KeyboardHook {
    // Draws the keyboard at the dialog's keyboard cell; true when shown.
    bool (*show)(Viewer&) = nullptr;
    // Acts on the last mouse click when it falls on the keyboard; true when handled.
    bool (*click)(Viewer&) = nullptr;
    // The Show/Hide label's action; true when the keyboard is shown now.
    bool (*toggle)(Viewer&) = nullptr;
};

bool HookShowKeyboard(Viewer& v);
bool HookKeyboardClick(Viewer& v);
bool HookToggleKeyboard(Viewer& v);

}  // namespace morlanta
