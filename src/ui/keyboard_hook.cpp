/*
 * Passes the dialogs' calls on to the installed keyboard functions; each wrapper tests its own
 * pointer and returns false when null.
 */
#include "ui/keyboard_hook.h"

#include "viewer.h"

namespace morlanta {

bool HookShowKeyboard(Viewer& v) {
    return v.dialog.keyboard.show != nullptr && v.dialog.keyboard.show(v);
}

bool HookKeyboardClick(Viewer& v) {
    return v.dialog.keyboard.click != nullptr && v.dialog.keyboard.click(v);
}

bool HookToggleKeyboard(Viewer& v) {
    return v.dialog.keyboard.toggle != nullptr && v.dialog.keyboard.toggle(v);
}

}  // namespace morlanta
