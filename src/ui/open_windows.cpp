#include "ui/open_windows.h"

#include "viewer.h"

namespace morlanta {

namespace {

WindowRecord& TopRecord(DialogState& d) { return d; }

}  // namespace

WindowOnScreen::WindowOnScreen(Viewer& v, WindowDrawing draw, const void* context) : v_(v) {
    OpenWindows& open = v.dialog.openWindows;
    // Deeper than the table holds: the window is drawn, but not again after a resize.
    if (open.count >= kMaxOpenWindows || draw == nullptr) return;
    if (open.count > 0) open.entries[open.count - 1].record = TopRecord(v.dialog);
    open.entries[open.count] = OpenWindowEntry{draw, context, WindowRecord{}};
    ++open.count;
    entered_ = true;
}

WindowOnScreen::~WindowOnScreen() {
    if (entered_) --v_.dialog.openWindows.count;
}

ViewOverWindows::ViewOverWindows(Viewer& v) : v_(v), before_(v.dialog.openWindows.coveredBelow) {
    v.dialog.openWindows.coveredBelow = v.dialog.openWindows.count;
}

ViewOverWindows::~ViewOverWindows() { v_.dialog.openWindows.coveredBelow = before_; }

void DrawOpenWindows(Viewer& v) {
    OpenWindows& open = v.dialog.openWindows;
    if (open.count <= open.coveredBelow) return;
    const WindowRecord top = TopRecord(v.dialog);
    for (int i = open.coveredBelow; i < open.count; ++i) {
        const OpenWindowEntry& e = open.entries[i];
        TopRecord(v.dialog) = i + 1 == open.count ? top : e.record;
        e.draw(v, e.context);
    }
}

}  // namespace morlanta
