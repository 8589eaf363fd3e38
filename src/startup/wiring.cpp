#include "startup/wiring.h"

#include "chrome/top_line.h"
#include "dialogs/exit_program.h"
#include "keyboard/on_screen_keyboard.h"
#include "navigation/filter_view.h"
#include "navigation/screen.h"
#include "startup/window_resize.h"
#include "viewer.h"

namespace morlanta {

void WireFeatures(Viewer& v) {
    v.dialog.keyboard = KeyboardHook{ShowKeyboard, KeyboardClick, ToggleKeyboard};
    v.filter.moves = FilteredMovesOf();
    v.view.screen = ScreenHooks{&v, ComposeScreen, DrawTopLine, ComposeViewWithBar, TakeWindowResize};
    v.file.readFailure = ReadFailureHook{[](void* viewer, uint8_t digit, bool showDosError) {
                                             ReadFailureExit(*static_cast<Viewer*>(viewer), digit, showDosError);
                                         },
                                         &v};
}

}  // namespace morlanta
