/*
 * Fills a menu with the titles from the settings block and runs it with the caller's command.
 * RunOpenInMenu gives the menu two callbacks, one for a chosen item and one for the hint row. The
 * item last chosen stays in v.menus.openInIndex, where the next menu starts.
 */
#include "openin/open_in_menu.h"

#include <cstring>

#include "ui/cell_output.h"
#include "ui/menus.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The hint of the Open In menu on row 0; DDh is the left half block.
constexpr char kOpenInHint[] = "F4, RightMouse - Edit Item  \xDD  Enter, LeftMouse - Open";
constexpr int kOpenInHintCol = 13;

void DrawOpenInHint(Viewer& v) {
    const uint8_t attr = v.attrs.TopAttr;
    PutRun(v, 0, 0, ' ', v.view.geometry.screenCols);
    SetAttribute(v, 0, 0, v.view.geometry.screenCols, attr);
    PutText(v, kOpenInHintCol, 0, kOpenInHint);
}

bool RunOpenInItem(Viewer& v, int item, ItemChoice how, MenuItemCommand command) {
    RedrawMenu(v);
    if (command != nullptr) command(v, item, how);
    v.menus.openInIndex = static_cast<uint8_t>(item);
    Redraw(v);
    if (!how.edit) return false;
    // The edit may have changed the title, so the items are made afresh.
    BuildMenu(v);
    return true;
}

}  // namespace

void RunOpenInMenu(Viewer& v, MenuItemCommand command) {
    Menu& m = StartMenu(v, MenuKind::OpenIn, 2, true, " Open In ", 2, 2);
    m.runItem = RunOpenInItem;
    m.decorate = DrawOpenInHint;
    for (int i = 0; i < kOpenInPrograms; ++i) {
        // The extra zero byte ends a title that fills its whole field.
        char title[kOpenInTitleSize + 1] = {};
        std::memcpy(title, v.settings.openInTitle[i], kOpenInTitleSize);
        AddItem(m, title);
    }
    StartOn(m, v.menus.openInIndex);
    RunMenu(v, command);
    Redraw(v);
}

}  // namespace morlanta
