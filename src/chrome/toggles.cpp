// The option toggles: each negates its flag byte in the live settings block,
// builds the page again and redraws the bar that shows the flag's indicator.
#include "chrome/toggles.h"

#include "chrome/bars.h"
#include "chrome/help_language.h"
#include "files/charsets.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

void FlipAndRedraw(Viewer& v, Flag& flag, void (*bar)(Viewer&)) {
    Toggle(flag);
    Redraw(v);
    if (bar) bar(v);
}

// The text area changes with fullScreen: row 0 and the last row are text or chrome.
void SetFullScreen(Viewer& v, bool on) {
    v.view.fullScreen = on;
    SetUpPageBuffers(v.view);
}

}  // namespace

void ToggleWrap(Viewer& v) {
    if (v.view.columnOffset != 0) v.view.columnOffset = 0;
    FlipAndRedraw(v, v.settings.wrap, DrawNormalBar);
}

void ToggleTextFilter(Viewer& v) { FlipAndRedraw(v, v.settings.textFilter, DrawAltBar); }

void ToggleWordWrap(Viewer& v) { FlipAndRedraw(v, v.settings.wordWrap, DrawAltBar); }

void ToggleTabulation(Viewer& v) { FlipAndRedraw(v, v.settings.tabulation, DrawCtrlBar); }

void ToggleTopLineNumber(Viewer& v) {
    // The byte is 0 until first switched on (a reserved byte of old files).
    Flag& f = v.settings.optTopLineNumber;
    f = IsOn(f) ? kOff : kOn;
    Redraw(v);
}

void ToggleHtmlFilter(Viewer& v) { FlipAndRedraw(v, v.settings.htmlFilter, DrawCtrlBar); }

// The choice is kept for the files opened after this one: off keeps the
// filter off at their start; on lets it start on where they hold sequences.
void ToggleStyleFilter(Viewer& v) {
    v.view.styleFilter = !v.view.styleFilter;
    v.settings.optStyleFilterOff = v.view.styleFilter ? kOff : kOn;
    Redraw(v);
}

void ToggleHighlight(Viewer& v) { FlipAndRedraw(v, v.settings.highlight, DrawAltBar); }

void ToggleVisibleSpaces(Viewer& v) {
    // Visible spaces show only without the text filter, so the key acts only then.
    if (IsOn(v.settings.textFilter)) return;
    FlipAndRedraw(v, v.settings.visibleSpaces, nullptr);
}

void ToggleHexNumbers(Viewer& v) {
    if (!IsOn(v.settings.highlight) || !IsOn(v.settings.hlNumbers)) return;
    FlipAndRedraw(v, v.settings.hlHex, nullptr);
}

void ToggleHlNumbers(Viewer& v) { FlipAndRedraw(v, v.settings.hlNumbers, DrawShiftBar); }

void ToggleHlSymbols(Viewer& v) { FlipAndRedraw(v, v.settings.hlSymbols, DrawShiftBar); }

void ToggleHlStrings(Viewer& v) { FlipAndRedraw(v, v.settings.hlStrings, DrawShiftBar); }

void ToggleHlComment(Viewer& v) { FlipAndRedraw(v, v.settings.hlComment, DrawShiftBar); }

void ToggleHlPseudoGraphic(Viewer& v) { FlipAndRedraw(v, v.settings.hlPseudoGraphic, DrawShiftBar); }

void ToggleHlBoxLine(Viewer& v) { FlipAndRedraw(v, v.settings.hlBoxLine, DrawShiftBar); }

void ToggleHlControl(Viewer& v) { FlipAndRedraw(v, v.settings.hlControl, DrawShiftBar); }

void NextCharsetCommand(Viewer& v) {
    CycleCharset(v.settings.charset);
    Redraw(v);
}

void ToggleRemoteQuiet(Viewer& v) {
    Toggle(v.view.remote);
    const bool mouse = v.startup.mousePresent;
    if (IsOn(v.view.remote)) {
        // The pointer is parked in the top left corner and kept there, visible.
        if (mouse) {
            v.console.MouseMoveTo(0, 0);
            v.console.MouseLimits(0, 0, 0, 0);
        }
        if (IsOn(v.settings.remoteFullScreen)) SetFullScreen(v, true);
    } else {
        SetFullScreen(v, false);
        if (mouse) {
            const ScreenGeometry& g = v.view.geometry;
            v.console.MouseLimits(0, g.lastCol, 0, g.lastRow);
            v.console.MouseShow();
        }
    }
}

void ToggleRemote(Viewer& v) {
    ToggleRemoteQuiet(v);
    Redraw(v);
    DrawAltBar(v);
    v.console.HideCursor();
}

void ToggleFullScreen(Viewer& v) {
    if (!IsOn(v.view.remote)) return;
    SetFullScreen(v, !v.view.fullScreen);
    Redraw(v);
}

void HelpLanguageCommand(Viewer& v) {
    int choice = ChooseHelpLanguage(v);
    if (choice == kHelpEnglish) v.settings.helpLanguage = kOn;
    else if (choice == kHelpRussian) v.settings.helpLanguage = kOff;
    Redraw(v);
}

}  // namespace morlanta
