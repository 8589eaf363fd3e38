// F12: the terminal as it was before the viewer started, until a key, a click
// or a move of the mouse; then the page of the text or the hex view comes back.
#include "dialogs/user_screen.h"

#include "ui/view_commands.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

void ShowUserScreen(Viewer& v) {
    Console& c = v.console;
    c.MouseHide();
    c.RestoreUserScreen();
    c.MoveCursor(v.startup.savedScreen.cursorRow, v.startup.savedScreen.cursorCol);
    WaitForKeyOrMouse(v, ResizeWait::Later);
    c.ReenterViewerScreen();
    PutViewBack(v);
    c.HideCursor();
    c.MouseShow();
}

}  // namespace morlanta
