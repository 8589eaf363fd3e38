// The help-language window: a centred question box of 7 x 41 cells with a
// double frame, a shadow, one line of text and the buttons "  English  " and
// "  Russian  ", run by the buttons' own loop.
#include "chrome/help_language.h"

#include "ui/open_windows.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

void DrawLanguageWindow(Viewer& v, const void*) {
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Help language ", 41, 7, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = 5;
    w.hasButtons = true;
    w.buttons = &kLanguageButtons;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, " Please choice the Help language ");
}

}  // namespace

int ChooseHelpLanguage(Viewer& v) {
    WindowOnScreen shown(v, DrawLanguageWindow, nullptr, "The language question");
    DrawLanguageWindow(v, nullptr);
    if (!RunButtons(v)) return kHelpCancelled;
    return v.dialog.selectedButton == 0 ? kHelpEnglish : kHelpRussian;
}

}  // namespace morlanta
