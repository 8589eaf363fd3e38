/*
 * Passes each request to the viewer's installed hook; a null hook makes the call do nothing.
 */
#include "view/screen_hooks.h"

#include "viewer.h"

namespace morlanta {

void Redraw(Viewer& v) {
    if (v.view.screen.redraw != nullptr) v.view.screen.redraw(v);
}

void RedrawTopLine(Viewer& v) {
    if (v.view.screen.topLine != nullptr) v.view.screen.topLine(v);
}

void PutViewBack(Viewer& v) {
    if (v.view.screen.viewBack != nullptr) v.view.screen.viewBack(v);
}

// With no hook, && stops early and reports no resize.
bool FollowResize(Viewer& v) { return v.view.screen.resize != nullptr && v.view.screen.resize(v); }

}  // namespace morlanta
