// The checkbox menus of the options: the highlight menu (the top line's
// first field, right button) and the settings dialog (Ctrl-F6).
#pragma once

namespace morlanta {

struct Viewer;

void HighlightMenu(Viewer& v);
void SettingsDialog(Viewer& v);  // Ctrl-F6

}  // namespace morlanta
