#include "startup/wiring.h"

#include "chrome/top_line.h"
#include "keyboard/on_screen_keyboard.h"
#include "navigation/screen.h"
#include "viewer.h"

namespace morlanta {

void WireFeatures(Viewer& v) {
    v.dialog.keyboard = KeyboardHook{ShowKeyboard, KeyboardClick, ToggleKeyboard};
    v.view.screen = ScreenHooks{ComposeScreen, DrawTopLine};
}

}  // namespace morlanta
