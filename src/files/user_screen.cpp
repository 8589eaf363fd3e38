// F12: the terminal as it was before the viewer started, until a key, a click
// or a move of the mouse; then the page of the text or the hex view comes back.
#include "files/user_screen.h"

#include "chrome/bars.h"
#include "navigation/hex_view.h"
#include "ui/key_flush.h"
#include "ui/window.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {

void PutViewBack(Viewer& v) {
    if (v.view.hexMode) {
        DrawHexPage(v);
        DrawHexBar(v);
        return;
    }
    Redraw(v);
    if (!v.view.fullScreen) DrawNormalBar(v);
}

void ShowUserScreen(Viewer& v) {
    Console& c = v.console;
    c.MouseHide();
    c.RestoreUserScreen();
    c.MoveCursor(v.startup.savedScreen.cursorRow, v.startup.savedScreen.cursorCol);
    WaitForKeyOrMouse(v);
    FlushKeys(v);
    c.ReenterViewerScreen();
    PutViewBack(v);
    c.HideCursor();
    c.MouseShow();
}

}  // namespace morlanta
