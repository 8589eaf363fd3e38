#include "view/screen_hooks.h"

namespace morlanta {

// A hook runs only where it and its owner are installed.
void Redraw(const ScreenHooks& s) {
    if (s.redraw != nullptr && s.owner != nullptr) s.redraw(*s.owner);
}

void RedrawTopLine(const ScreenHooks& s) {
    if (s.topLine != nullptr && s.owner != nullptr) s.topLine(*s.owner);
}

void DrawPageMarks(const ScreenHooks& s) {
    if (s.pageMarks != nullptr && s.owner != nullptr) s.pageMarks(*s.owner);
}

void PutViewBack(const ScreenHooks& s) {
    if (s.viewBack != nullptr && s.owner != nullptr) s.viewBack(*s.owner);
}

bool FollowResize(const ScreenHooks& s) { return s.resize != nullptr && s.owner != nullptr && s.resize(*s.owner); }

}  // namespace morlanta
