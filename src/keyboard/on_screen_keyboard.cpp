#include "keyboard/on_screen_keyboard.h"

#include "viewer.h"

namespace morlanta {

bool ShowKeyboard(Viewer&) { return false; }

bool KeyboardClick(Viewer&) { return false; }

bool ToggleKeyboard(Viewer& v) {
    Toggle(v.settings.showKeyboard);
    ShowKeyboard(v);
    return IsOn(v.settings.showKeyboard);
}

}  // namespace morlanta
