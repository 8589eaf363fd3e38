#include "ui/menus.h"

#include "viewer.h"

namespace morlanta {

void SettingsDialog(Viewer&) {}

void CharsetMenu(Viewer&) {}

void PercentMenu(Viewer&) {}

void HighlightMenu(Viewer&) {}

}  // namespace morlanta
