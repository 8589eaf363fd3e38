/*
 * Clears waiting keys and redraws the pointer after a command; keepTypeAhead spares the keys for
 * one flush only.
 */
#include "ui/key_flush.h"

#include "viewer.h"

namespace morlanta {

void FlushKeys(Viewer& v) {
    if (v.events.keepTypeAhead) {
        v.events.keepTypeAhead = false;
        return;
    }
    while (v.console.KeyWaiting()) v.console.ReadKey();
}

void MouseRefresh(Viewer& v) {
    if (IsOn(v.view.remote)) return;
    v.console.MouseHide();
    v.console.MouseShow();
}

}  // namespace morlanta
