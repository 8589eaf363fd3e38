#include "startup/wiring.h"

#include "keyboard/on_screen_keyboard.h"
#include "viewer.h"

namespace morlanta {

void WireFeatures(Viewer& v) {
    v.dialog.keyboard = KeyboardHook{ShowKeyboard, KeyboardClick, ToggleKeyboard};
}

}  // namespace morlanta
