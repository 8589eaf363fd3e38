// The one menu descriptor that every pop-up menu uses in turn, and what the
// menus remember for the rest of the run.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// How an item came to run, from the click record's flags as the menu loop
// left them. preview: the last arrow key or click was an arrow or a left
// click (the palette, character-set and percent menus keep that from before
// they opened), so the item is shown and the menu stays open. edit: F4 or a
// right click in the Open In menu, so the item's properties open instead.
struct ItemChoice {
    bool preview = false;
    bool edit = false;
};

// The command behind an item of an action menu whose items belong to another
// part of the program (the palettes, the Open In programs).
using MenuItemCommand = void (*)(Viewer& v, int item, ItemChoice how);

constexpr int kMaxMenuItems = 21;
constexpr int kMaxMenuText = 56;  // an Open In title, the longest item text

enum class MenuKind : uint8_t { Palette, Charset, OpenIn, Highlight, Percent, Settings };

enum MenuItemState : uint8_t { kItemNormal = 1, kItemCurrent = 2 };

struct MenuItem {
    uint8_t state = kItemNormal;
    char text[kMaxMenuText + 1] = {};  // the check mark of a checkbox item is its second character
    Flag* flag = nullptr;              // the option behind a checkbox item
    bool zeroIsOff = false;            // the option's byte holds 0 until first switched: off
    int col = 0, row = 0;
};

struct Menu {
    MenuKind kind = MenuKind::Palette;
    MenuItem items[kMaxMenuItems];
    int count = 0;
    uint16_t current = 0;
    uint16_t last = 0;       // count - 1
    uint16_t textWidth = 0;  // the longest item text
    int left = 0, top = 0;
    int width = 0, height = 0;
    bool checkbox = false;
    uint8_t placement = 0;  // 0 fixed cell, 1 centred, 2 top left, 3 top right
    int fixedCol = 0, fixedRow = 0;
    int verticalMargin = 1, horizontalMargin = 1;
    int firstCol = 0, firstRow = 0;
    uint16_t savedIndex = 0;
    bool shadow = false;
    const char* caption = nullptr;

    // What the menu's owner gives: the action of an item (false when the
    // menu closes after it; external is the command the menu was run with),
    // what follows a switched checkbox, and what is drawn with the menu.
    bool (*runItem)(Viewer& v, int item, ItemChoice how, MenuItemCommand external) = nullptr;
    void (*afterToggle)(Viewer& v) = nullptr;
    void (*decorate)(Viewer& v) = nullptr;
};

constexpr uint8_t kMenuItemAttr = 0x70;
constexpr uint8_t kMenuCurrentAttr = 0x31;

struct MenuState {
    Menu menu;
    // Remembered for the run only.
    uint8_t openInIndex = 0;
    uint8_t highlightIndex = 0;
    uint8_t settingsIndex = 0;
    // The set the character-set menu opened on: its last item (mixed lines)
    // shows the page in that set again rather than in the set passed on the way.
    uint8_t charsetAtOpen = 0;
};

}  // namespace morlanta
