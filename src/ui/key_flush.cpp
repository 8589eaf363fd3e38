/*
 * Redraws the mouse pointer by hiding and showing it, unless remote is on.
 */
#include "ui/key_flush.h"

#include "viewer.h"

namespace morlanta {

void MouseRefresh(Viewer& v) {
    if (IsOn(v.view.remote)) return;
    v.console.MouseHide();
    v.console.MouseShow();
}

}  // namespace morlanta
