/*
 * Repaints the current view with the first painter that applies, trying hex mode, an empty file,
 * the filter and plain text in that order.
 */
#include "navigation/screen.h"

#include "chrome/bars.h"
#include "navigation/filter_view.h"
#include "navigation/hex_view.h"
#include "ui/key_flush.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

void ComposeScreenFor(Viewer& v, PageBar bar) {
    if (!v.file.fileOpen) return;
    if (v.view.hexMode) {
        BlankTextArea(v);
        DrawHexPage(v);
    } else if (v.file.fileSize == 0) {
        // Tested before the filter, so an empty file shows a blank page even with a filter on.
        ClearPage(v);
        CopyPageToScreen(v);
    } else if (v.filter.on) {
        ShowFilteredPage(v, bar == PageBar::Shift);
    } else {
        ViewRecords r = ViewOf(v);
        // Set before the two calls below, since both work from these records.
        if (bar == PageBar::Shift) r.look.shiftBarShown = true;
        PrepareRebuild(r);
        BuildPage(r, BuildMode::Show);
    }
    v.console.HideCursor();
    if (!IsOn(v.view.remote)) MouseRefresh(v);
}

void ComposeScreen(Viewer& v) { ComposeScreenFor(v, PageBar::Current); }

void ComposeViewWithBar(Viewer& v) {
    if (v.view.hexMode) {
        // The hex bar is drawn even in full screen; only the text view's bar is left out there.
        DrawHexPage(v);
        DrawHexBar(v);
        return;
    }
    Redraw(v);
    if (!v.view.fullScreen) DrawNormalBar(v);
}

}  // namespace morlanta
