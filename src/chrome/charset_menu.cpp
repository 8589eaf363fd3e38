#include "chrome/charset_menu.h"

#include <cstring>

#include "files/charsets.h"
#include "ui/menus.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The item after the sets: lines of UTF-8 among those of the file's 8-bit
// set, each shown as its bytes say. Its text is as wide as the widest set's.
constexpr int kMixedLinesItem = kCharsetCount;
const char* MixedLinesText(const SettingsBlock& s) { return IsOn(s.optMixedLines) ? "[x] Mixed log" : "[ ] Mixed log"; }

// Space switches mixed lines and keeps the menu open; the page shows the
// change at once. Moving onto the item shows the page in the set the menu
// opened on, since mixed lines go with an 8-bit set.
bool RunMixedLinesItem(Viewer& v, ItemChoice how) {
    if (how.preview) {
        SelectCharset(v.settings.charset, v.menus.charsetAtOpen);
        v.dialog.click.left = false;  // the next Space switches
        Redraw(v);
        RedrawMenu(v);
        return true;
    }
    Flag& mixed = v.settings.optMixedLines;
    mixed = IsOn(mixed) ? kOff : kOn;
    MenuItem& item = v.menus.menu.items[kMixedLinesItem];
    std::strncpy(item.text, MixedLinesText(v.settings), kMaxMenuText);
    Redraw(v);
    RedrawMenu(v);
    return true;
}

// The page is shown in the set at once; a click keeps the menu open.
bool RunCharsetItem(Viewer& v, int item, ItemChoice how, MenuItemCommand) {
    if (item == kMixedLinesItem) return RunMixedLinesItem(v, how);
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
    AddItem(m, MixedLinesText(v.settings));
    StartOn(m, v.settings.charset);
    v.menus.charsetAtOpen = v.settings.charset;
    RunMenu(v);
    Redraw(v);
}

}  // namespace morlanta
