// Ctrl-F5's menu of the nine palettes.
#pragma once

#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// apply(v, item) puts palette item in force (item 0 is the palette of
// before); a click previews it and keeps the menu open. The caller redraws
// afterwards.
void PaletteMenu(Viewer& v, MenuItemCommand apply);

}  // namespace morlanta
