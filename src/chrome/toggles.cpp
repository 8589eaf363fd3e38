#include "chrome/toggles.h"

#include "viewer.h"

namespace morlanta {

void ToggleWrap(Viewer&) {}

void ToggleTextFilter(Viewer&) {}

void ToggleWordWrap(Viewer&) {}

void ToggleTabulation(Viewer&) {}

void ToggleHtmlFilter(Viewer&) {}

void ToggleHighlight(Viewer&) {}

void ToggleVisibleSpaces(Viewer&) {}

void ToggleVisibleSpacesKey(Viewer&) {}

void ToggleHexNumbers(Viewer&) {}

void ToggleHlNumbers(Viewer&) {}

void ToggleHlSymbols(Viewer&) {}

void ToggleHlStrings(Viewer&) {}

void ToggleHlComment(Viewer&) {}

void ToggleHlPseudoGraphic(Viewer&) {}

void ToggleHlBoxLine(Viewer&) {}

void ToggleHlControl(Viewer&) {}

void NextCharsetCommand(Viewer&) {}

void ToggleRemote(Viewer&) {}

void ToggleRemoteQuiet(Viewer&) {}

void ToggleFullScreen(Viewer&) {}

void HelpLanguageCommand(Viewer&) {}

}  // namespace morlanta
