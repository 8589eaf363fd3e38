/*
 * Builds and runs two checkbox menus from constant tables that pair an item's text with a flag of
 * the settings block. Each function starts the menu, adds its rows bound to the flags in
 * v.settings, picks the starting item from an index kept in v.menus and then runs the menu. Only
 * the highlight menu adds a redraw after a toggle.
 */
#include "chrome/option_menus.h"

#include "files/settings_block.h"
#include "ui/menus.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The flag is a pointer to member, so the tables can be constants; it becomes a real address only
// when joined with v.settings.
struct CheckboxItem {
    const char* text;
    Flag SettingsBlock::*flag;
    bool zeroIsOff = false;  // a byte the settings file once left reserved (0 there)
};
constexpr CheckboxItem kHighlightItems[] = {
    {"[ ] Numbers", &SettingsBlock::hlNumbers},
    {"[ ] Hexadecimal", &SettingsBlock::hlHex},
    {"[ ] Symbols", &SettingsBlock::hlSymbols},
    {"[ ] Strings", &SettingsBlock::hlStrings},
    {"[ ] Comment", &SettingsBlock::hlComment},
    {"[ ] PseudoGraphic", &SettingsBlock::hlPseudoGraphic},
    {"[ ] Box, Lines", &SettingsBlock::hlBoxLine},
    {"[ ] Control Symbols", &SettingsBlock::hlControl},
};
// Rows appear in table order, and settingsIndex is a position in it, so inserting or moving a row
// changes which item a kept index means.
constexpr CheckboxItem kSettingsItems[] = {
    {"[ ] Detect DOS-Win-KOI8 CharSet", &SettingsBlock::optDetectCharset},
    {"[ ] WordWrap in Warp ON", &SettingsBlock::wordWrap},
    {"[ ] Save Position & CharSet on exit", &SettingsBlock::optSavePosition},
    {"[ ] Save Setting on exit", &SettingsBlock::optSaveSettings},
    {"[ ] Sort BookMarks by position", &SettingsBlock::sortBookmarks},
    {"[ ] Start Remote with full screen", &SettingsBlock::remoteFullScreen},
    {"[ ] Start with HTML Filter ON for *.htm Files", &SettingsBlock::optStartHtmlForHtm},
    {"[ ] HTML Filter hides tags only", &SettingsBlock::optHtmlTagsOnly, true},
    {"[ ] Start with Text Filter ON", &SettingsBlock::optStartTextFilter},
    {"[ ] Save/Restore mouse position on Start/Exit", &SettingsBlock::optMouseRestore},
    {"[ ] Quit at once if the text fits one screen", &SettingsBlock::optQuitIfOneScreen, true},
};

// A switched highlight class shows on the page under the menu at once.
void RedrawUnderMenu(Viewer& v) {
    // The page goes first because the menu lies over it.
    Redraw(v);
    RedrawMenu(v);
}

}  // namespace

void HighlightMenu(Viewer& v) {
    Menu& m = StartMenu(v, MenuKind::Highlight, 2, true, " HighLight ", 2, 2);
    m.afterToggle = RedrawUnderMenu;
    // zeroIsOff is not passed on here, so setting it in a row of kHighlightItems would have no
    // effect.
    for (const CheckboxItem& item : kHighlightItems) AddItem(m, item.text, &(v.settings.*item.flag));
    StartOn(m, v.menus.highlightIndex);
    RunCheckboxMenu(v, v.menus.highlightIndex);
}

void SettingsDialog(Viewer& v) {
    Menu& m = StartMenu(v, MenuKind::Settings, 1, true, " Morlantair Settings ", 2, 2);
    for (const CheckboxItem& item : kSettingsItems) {
        AddItem(m, item.text, &(v.settings.*item.flag), item.zeroIsOff);
    }
    StartOn(m, v.menus.settingsIndex);
    RunCheckboxMenu(v, v.menus.settingsIndex);
}

}  // namespace morlanta
