// The shared menu engine: the descriptor filled in by each menu's owner, the
// keys of each kind of menu, the mouse, and the loop. Action menus run their
// items; checkbox menus switch option flags.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "ui/menu_state.h"

namespace morlanta {

struct Viewer;

// A fresh descriptor for a menu of the given kind and look, in v.menus.menu;
// placement 0 fixed cell, 1 centred, 2 top left, 3 top right. The owner adds
// the items and sets the item action before running it.
Menu& StartMenu(Viewer& v, MenuKind kind, uint8_t placement, bool shadow, const char* caption, int vMargin,
                int hMargin);
// Adds an item (cut to kMaxMenuText); a checkbox item shows and switches *flag.
// zeroIsOff: an option kept in a byte the settings file once left reserved,
// which holds 0 until it is first switched; 0 counts as off.
void AddItem(Menu& m, const char* text, Flag* flag = nullptr, bool zeroIsOff = false);
// The item the menu opens on; 0 when out of range.
void StartOn(Menu& m, int index);
// Draws the menu and serves keys and clicks until it closes; external is
// handed to the item action.
void RunMenu(Viewer& v, MenuItemCommand external = nullptr);
// A checkbox menu: runs it, redraws the page, remembers the current item and
// writes the settings file (even with "Save Setting on exit" off).
void RunCheckboxMenu(Viewer& v, uint8_t& rememberedIndex);

// The engine, on v.menus.menu.
void BuildMenu(Viewer& v);
void RedrawMenu(Viewer& v);
void MenuDown(Viewer& v);
void MenuUp(Viewer& v);
bool MenuToggle(Viewer& v);
bool MenuClickSelect(Viewer& v);

}  // namespace morlanta
