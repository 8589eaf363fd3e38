// The shared menu engine and the menus built on it: the palette, character-set,
// Open In and percent menus run commands; the highlight menu and the settings
// dialog switch option flags.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// The command behind an item of an action menu whose items belong to another
// part of the program (the palettes, the Open In programs).
using MenuItemCommand = void (*)(Viewer& v, int item);

void SettingsDialog(Viewer& v);  // Ctrl-F6
void CharsetMenu(Viewer& v);     // Ctrl-F8
void PercentMenu(Viewer& v);     // Tab
void HighlightMenu(Viewer& v);
// Ctrl-F5's menu of the nine palettes; apply(v, item) puts palette item in
// force (item 0 is the palette of before). The caller redraws afterwards.
void PaletteMenu(Viewer& v, MenuItemCommand apply);
// Alt-F6's menu of the five programs; command(v, item) starts the item, or
// with v.dialog.click.right set opens its properties.
void RunOpenInMenu(Viewer& v, MenuItemCommand command);

// The engine, on v.menus.menu.
void BuildMenu(Viewer& v);
void RedrawMenu(Viewer& v);
void MenuDown(Viewer& v);
void MenuUp(Viewer& v);
bool MenuToggle(Viewer& v);
bool MenuClickSelect(Viewer& v);

}  // namespace morlanta
