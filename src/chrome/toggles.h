// The option toggles of the text view: each negates its flag, redraws what
// depends on it and the bar that shows its indicator.
#pragma once

namespace morlanta {

struct Viewer;

void ToggleWrap(Viewer& v);           // F2
void ToggleTextFilter(Viewer& v);     // Alt-F2
void ToggleWordWrap(Viewer& v);       // Alt-F7, Ctrl-W, Alt-W
void ToggleTabulation(Viewer& v);     // Ctrl-F4, Ctrl-F12
// Ctrl-F3: the number of the top line past the percentage, on screens wider
// than 80 columns.
void ToggleTopLineNumber(Viewer& v);
void ToggleHtmlFilter(Viewer& v);     // Alt-F1, Ctrl-F2
// Struck characters and SGR colour sequences shown as bold, underline and
// colours, or as the bytes they are, for the file viewed; the files opened
// later start as the last switch left it (off, or on where they hold them).
void ToggleStyleFilter(Viewer& v);    // Ctrl-F9
void ToggleHighlight(Viewer& v);      // Alt-F4
void ToggleVisibleSpaces(Viewer& v);  // Alt-F3, Ctrl-S: only while the text filter is off
void ToggleHexNumbers(Viewer& v);     // Ctrl-H: only with highlighting and Numbers on
void ToggleHlNumbers(Viewer& v);      // Shift-F1
void ToggleHlSymbols(Viewer& v);      // Shift-F2
void ToggleHlStrings(Viewer& v);      // Shift-F3
void ToggleHlComment(Viewer& v);      // Shift-F4
void ToggleHlPseudoGraphic(Viewer& v);  // Shift-F5
void ToggleHlBoxLine(Viewer& v);      // Shift-F6
void ToggleHlControl(Viewer& v);      // Shift-F7
void NextCharsetCommand(Viewer& v);   // F8
void ToggleRemote(Viewer& v);         // Alt-F9
void ToggleRemoteQuiet(Viewer& v);    // without redrawing (restored state)
void ToggleFullScreen(Viewer& v);     // Ctrl-A, Remote mode only
void HelpLanguageCommand(Viewer& v);  // Ctrl-F1

}  // namespace morlanta
