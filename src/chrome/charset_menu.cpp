#include "chrome/charset_menu.h"

#include "files/charsets.h"
#include "ui/menus.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The page is shown in the set at once; a click keeps the menu open.
bool RunCharsetItem(Viewer& v, int item, ItemChoice how, MenuItemCommand) {
    SelectCharset(v.settings.charset, static_cast<uint8_t>(item));
    Redraw(v);
    if (!how.preview) return false;
    RedrawMenu(v);
    return true;
}

}  // namespace

void CharsetMenu(Viewer& v) {
    Menu& m = StartMenu(v, MenuKind::Charset, 0, true, nullptr, 1, 2);
    m.fixedCol = 33;
    m.fixedRow = 1;
    m.runItem = RunCharsetItem;
    for (int i = 0; i < kCharsetCount; ++i) AddItem(m, CharsetMenuName(static_cast<uint8_t>(i)));
    StartOn(m, v.settings.charset);
    RunMenu(v);
    Redraw(v);
}

}  // namespace morlanta
