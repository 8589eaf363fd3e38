// The palette menu of Ctrl-F5, which puts one of the preset palettes in
// force, and the colour dialog of Alt-F5, which edits the 18 colour slots one
// by one over a sample page shown in the colours being edited.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// Ctrl-F5 (and the F5 area of the Ctrl bar).
void ChoosePalette(Viewer& v);
// Alt-F5 (the F5 area of the Alt bar, a right click on the normal bar's F8
// area); nothing in full-screen mode.
void EditColours(Viewer& v);

// The menu of the nine palettes in the top left corner: apply(v, item) puts
// item in force (0 the palette of before, 1 to 8 the presets); an arrow key
// or a left click previews and keeps the menu open. The caller redraws.
void PaletteMenu(Viewer& v, MenuItemCommand apply);

// The palette at the moment a menu or the dialog opened, and back.
void SaveLastPalette(Viewer& v);
void RestoreLastPalette(Viewer& v);  // also computes the attributes

}  // namespace morlanta
