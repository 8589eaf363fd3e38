/*
 * Runs the palette menu and leaves putting a palette in force to the caller's apply callback.
 * After a left click the page, the key bar and the menu are repainted, in that order, so that the
 * menu ends up on top.
 */
#include "chrome/palette_menu.h"

#include "chrome/bars.h"
#include "ui/menus.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {

namespace {

// " Last" takes item 0, so items run one ahead of the preset numbers: " Gray" is item 3 but preset
// 2.
constexpr const char* kPaletteItems[] = {" Last    ", " Blue    ", " Blue 1  ", " Gray    ", " Gray 1  ",
                                         " Cyan    ", " Black   ", " Black 1 ", " White   "};

bool RunPaletteItem(Viewer& v, int item, MenuItemCommand apply) {
    if (apply != nullptr) apply(v, item);
    if (!v.dialog.click.left) return false;
    Redraw(v);
    DrawNormalBar(v);
    RedrawMenu(v);
    return true;
}

}  // namespace

void PaletteMenu(Viewer& v, MenuItemCommand apply) {
    Menu& m = StartMenu(v, MenuKind::Palette, 2, false, nullptr, 1, 1);
    m.runItem = RunPaletteItem;
    for (const char* text : kPaletteItems) AddItem(m, text);
    StartOn(m, 0);
    RunMenu(v, apply);
}

}  // namespace morlanta
