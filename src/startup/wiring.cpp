/*
 * Puts functions of the feature modules into the viewer's hook fields, so code that holds only the
 * viewer can reach the on-screen keyboard, the filtered moves, the redraws, the resize and the
 * exit on a read error. Nothing is drawn here; the lambdas run later, when a hook is called.
 */
#include "startup/wiring.h"

#include "chrome/top_line.h"
#include "dialogs/exit_program.h"
#include "keyboard/on_screen_keyboard.h"
#include "navigation/filter_view.h"
#include "navigation/page_marks.h"
#include "navigation/screen.h"
#include "startup/window_resize.h"
#include "ui/open_windows.h"
#include "viewer.h"

namespace morlanta {

void WireFeatures(Viewer& v) {
    v.dialog.keyboard = KeyboardHook{ShowKeyboard, KeyboardClick, ToggleKeyboard};
    v.filter.moves = FilteredMovesOf();
    // The view drawn under open windows is not theirs (ui/open_windows).
    v.view.screen = ScreenHooks{&v,
                                [](Viewer& viewer) {
                                    const ViewUnderWindows under(viewer);
                                    ComposeScreen(viewer);
                                },
                                [](Viewer& viewer) {
                                    const ViewUnderWindows under(viewer);
                                    DrawTopLine(viewer);
                                },
                                [](Viewer& viewer) {
                                    const ViewUnderWindows under(viewer);
                                    ComposeViewWithBar(viewer);
                                },
                                TakeWindowResize, MarkPage};
    // This hook hands its context over as void*, so &v is stored beside the function and cast back
    // inside it; the viewer must outlive the hooks.
    v.file.readFailure = ReadFailureHook{[](void* viewer, uint8_t digit, bool showDosError) {
                                             ReadFailureExit(*static_cast<Viewer*>(viewer), digit, showDosError);
                                         },
                                         &v};
}

}  // namespace morlanta
