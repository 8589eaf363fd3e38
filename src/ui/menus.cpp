#include "ui/menus.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "files/settings_file.h"
#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

// Wipes what the previous menu left, so items, actions and the current index have to be set after
// this call. The caption pointer is stored as it is and read at each redraw, so the text must live
// until the menu closes.
Menu& StartMenu(Viewer& v, MenuKind kind, uint8_t placement, bool shadow, const char* caption, int vMargin,
                int hMargin) {
    Menu& m = v.menus.menu;
    m = Menu{};
    m.kind = kind;
    m.placement = placement;
    m.shadow = shadow;
    m.caption = caption;
    m.verticalMargin = vMargin;
    m.horizontalMargin = hMargin;
    m.checkbox = kind == MenuKind::Highlight || kind == MenuKind::Settings;
    return m;
}

void AddItem(Menu& m, const char* text, Flag* flag, bool zeroIsOff) {
    if (m.count >= kMaxMenuItems) return;
    MenuItem& item = m.items[m.count++];
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(kMaxMenuText));
    std::memcpy(item.text, text, n);
    item.text[n] = 0;
    item.flag = flag;
    item.zeroIsOff = zeroIsOff;
}

// Call this after the items are added, since the index is checked against the count so far.
void StartOn(Menu& m, int index) { m.current = static_cast<uint16_t>(index >= 0 && index < m.count ? index : 0); }

namespace {

void PlaceMenu(Viewer& v, Menu& m) {
    const ScreenGeometry& g = v.view.geometry;
    switch (m.placement) {
        case 0:
            m.left = m.fixedCol;
            m.top = m.fixedRow;
            break;
        case 1:
            m.left = (g.screenCols - m.width) / 2;
            m.top = (g.screenRows - m.height - 1) / 2;
            break;
        case 2:
            m.left = 0;
            m.top = 1;
            break;
        default:
            m.left = g.screenCols - m.width - (m.shadow ? 2 : 0);
            m.top = 1;
            break;
    }
    // A menu stands above the bar: one that would reach it from its place
    // (the position menu on 24 rows) moves up, as far as the top line, so
    // that the page and the top line drawn again give back every cell it
    // covered.
    const int shadowRows = m.shadow ? 1 : 0;
    const int shadowCols = m.shadow ? 2 : 0;
    const int barRow = v.view.fullScreen ? g.screenRows : g.lastRow;
    if (m.top + m.height + shadowRows > barRow) m.top = barRow - m.height - shadowRows;
    // On a narrow screen a menu placed from the 80-column layout moves left
    // as far as it must to stand whole.
    if (m.left + m.width + shadowCols > g.screenCols) m.left = g.screenCols - m.width - shadowCols;
    if (m.left < 0) m.left = 0;
    if (m.top < 0) m.top = 0;
    // Taller than the rows above the bar, or wider than the screen, it is
    // not drawn in pieces: the notice stands for it.
    const int needRows = m.height + shadowRows + (barRow < g.screenRows ? 1 : 0);
    const int needCols = m.width + shadowCols;
    if (needRows > g.screenRows || needCols > g.screenCols)
        WindowDoesNotFit(v, std::max(needCols, g.screenCols), std::max(needRows, g.screenRows));
}

void SetMarksAndStates(Menu& m) {
    for (int i = 0; i < m.count; ++i) {
        MenuItem& item = m.items[i];
        if (m.checkbox && item.flag != nullptr) item.text[1] = *item.flag == kOn ? 'x' : ' ';
        item.state = i == m.current ? kItemCurrent : kItemNormal;
    }
}

void DrawMenu(Viewer& v) {
    Menu& m = v.menus.menu;
    WindowSpec& w = v.dialog.window;
    w = WindowSpec{};
    w.left = m.left;
    w.top = m.top;
    w.width = m.width;
    w.height = m.height;
    // The item cells are already worked out from left and top, so OpenWindow must not centre the
    // window and move it away from them.
    w.centred = false;
    w.useDefaultScheme = true;
    w.scheme = 1;
    w.frame = FrameStyle::Single;
    w.hasCaption = m.caption != nullptr;
    w.caption = m.caption;
    w.shadow = m.shadow;
    w.hasButtons = false;
    v.console.MouseHide();
    OpenWindow(v);
    for (int i = 0; i < m.count; ++i) {
        const MenuItem& item = m.items[i];
        const uint8_t attr = item.state == kItemCurrent ? kMenuCurrentAttr : kMenuItemAttr;
        PutText(v, item.col, item.row, item.text);
        SetAttribute(v, item.col, item.row, TextLength(item.text), attr);
        // The bar of the current item spans the widest text, not just its own, so it keeps one
        // length on whichever row it stands.
        if (item.state == kItemCurrent) SetAttribute(v, item.col, item.row, m.textWidth, kMenuCurrentAttr);
    }
    // The owner's extra drawing comes last, so the window fill and the item texts do not cover it.
    if (m.decorate != nullptr) m.decorate(v);
    v.console.MouseShow();
}

// What closes a menu, or runs or toggles its current item.
enum class KeyAction { None, Close, Run, Toggle, MoveDownRun, MoveUpRun, MoveDown, MoveUp, EditRun };

struct MenuKey {
    KeyWord key;
    KeyAction action;
};

// The keys of each kind of menu; a key not in its table does nothing. The
// action menus run the item they move to; the charset and percent menus also
// close on Tab.
constexpr MenuKey kActionKeys[] = {
    {keys::Space, KeyAction::Run},         {keys::Enter, KeyAction::Close},     {keys::Esc, KeyAction::Close},
    {keys::Left, KeyAction::Close},        {keys::Right, KeyAction::Close},     {keys::Down, KeyAction::MoveDownRun},
    {keys::Up, KeyAction::MoveUpRun},
};
constexpr MenuKey kTabClosingKeys[] = {
    {keys::Space, KeyAction::Run},         {keys::Enter, KeyAction::Close},     {keys::Esc, KeyAction::Close},
    {keys::Left, KeyAction::Close},        {keys::Right, KeyAction::Close},     {keys::Down, KeyAction::MoveDownRun},
    {keys::Up, KeyAction::MoveUpRun},      {keys::Tab, KeyAction::Close},
};
// Here the arrows move the bar without running anything, Enter runs the item as Space does, and F4
// runs it with the right click flag raised.
constexpr MenuKey kOpenInKeys[] = {
    {keys::Space, KeyAction::Run},         {keys::Enter, KeyAction::Run},       {keys::Esc, KeyAction::Close},
    {keys::Left, KeyAction::Close},        {keys::Right, KeyAction::Close},     {keys::Down, KeyAction::MoveDown},
    {keys::Up, KeyAction::MoveUp},         {keys::F4, KeyAction::EditRun},
};
constexpr MenuKey kCheckboxKeys[] = {
    {keys::Space, KeyAction::Toggle},      {keys::Left, KeyAction::Toggle},     {keys::Right, KeyAction::Toggle},
    {keys::Enter, KeyAction::Close},       {keys::Esc, KeyAction::Close},       {keys::Down, KeyAction::MoveDown},
    {keys::Up, KeyAction::MoveUp},
};

std::span<const MenuKey> MenuKeys(MenuKind kind) {
    switch (kind) {
        case MenuKind::OpenIn: return kOpenInKeys;
        case MenuKind::Highlight:
        case MenuKind::Settings: return kCheckboxKeys;
        case MenuKind::Charset:
        case MenuKind::Percent: return kTabClosingKeys;
        default: return kActionKeys;
    }
}

KeyAction MenuKeyAction(MenuKind kind, KeyWord key) {
    for (const MenuKey& k : MenuKeys(kind)) {
        if (k.key == key) return k.action;
    }
    return KeyAction::None;
}

// The commands behind the items of each kind, and what follows them.
struct MenuLoop {
    Viewer& v;
    MenuItemCommand external = nullptr;  // palettes and Open In programs

    Menu& m() { return v.menus.menu; }
    MouseClick& click() { return v.dialog.click; }

    // Runs the current item; false when the menu closes after it.
    bool RunItem() {
        if (m().runItem == nullptr) return true;
        return m().runItem(v, m().current, ItemChoice{click().left, click().right}, external);
    }

    void Toggle() {
        if (!MenuToggle(v)) return;
        if (m().afterToggle != nullptr) m().afterToggle(v);
    }

    // One key; false when the menu closes.
    bool HandleKey(KeyWord key) {
        switch (MenuKeyAction(m().kind, key)) {
            case KeyAction::None: return true;
            case KeyAction::Close: return false;
            case KeyAction::Run: return RunItem();
            case KeyAction::Toggle: Toggle(); return true;
            case KeyAction::MoveDown: MenuDown(v); return true;
            case KeyAction::MoveUp: MenuUp(v); return true;
            case KeyAction::MoveDownRun:
                MenuDown(v);
                // The flag is raised before the action runs, so an item reached by an arrow key is
                // run as if it had been clicked with the left button.
                click().left = true;
                return RunItem();
            case KeyAction::MoveUpRun:
                MenuUp(v);
                click().left = true;
                return RunItem();
            case KeyAction::EditRun:
                click().right = true;
                return RunItem();
        }
        return true;
    }

    // One click; false when the menu closes. A click on an item pushes Space.
    bool HandleClick() {
        if (ClickOutside(v, WindowRect(v))) return false;
        if (click().right && m().checkbox) return false;
        MenuClickSelect(v);
        return true;
    }

    void Run() {
        for (;;) {
            if (m().kind == MenuKind::OpenIn) click().left = click().right = false;
            bool acted = false;
            if (ReadClick(v)) {
                acted = true;
                if (!HandleClick()) return;
            }
            // The Space a click pushed is read in the same pass, while the
            // click's flags still tell the Open In menu what to do.
            if (v.console.KeyWaiting()) {
                acted = true;
                if (!HandleKey(v.console.ReadKey())) return;
            }
            if (!acted) WaitIdle(v);
        }
    }
};

// The menu laid out again for the screen as it is now, on its current item.
void DrawMenuAgain(Viewer& v, const void*) { BuildMenu(v); }

}  // namespace

void RunMenu(Viewer& v, MenuItemCommand external) {
    WindowOnScreen shown(v, DrawMenuAgain, nullptr, "The menu");
    BuildMenu(v);
    MenuLoop loop{v, external};
    loop.Run();
}

void RunCheckboxMenu(Viewer& v, uint8_t& rememberedIndex) {
    RunMenu(v);
    Redraw(v);
    rememberedIndex = static_cast<uint8_t>(v.menus.menu.current);
    // Written even with "Save Setting on exit" off: the menu is where the options are set.
    WriteSettings(v.system, v.startup.stored, SettingsOf(v), v.startup.fullPath, PlaceOfView(v), true);
}

// Sizes come first, then the placement that depends on them, then the item cells that depend on
// the placement. Five items with a widest text of 12, a vertical margin of 1 and a horizontal
// margin of 2 give 7 rows by 16 columns.
void BuildMenu(Viewer& v) {
    Menu& m = v.menus.menu;
    m.last = static_cast<uint16_t>(m.count > 0 ? m.count - 1 : 0);
    int widest = 0;
    for (int i = 0; i < m.count; ++i) {
        const int n = TextLength(m.items[i].text);
        if (n > widest) widest = n;
    }
    m.textWidth = static_cast<uint16_t>(widest);
    m.height = m.count + 2 * m.verticalMargin;
    m.width = m.textWidth + 2 * m.horizontalMargin;
    PlaceMenu(v, m);
    m.firstCol = m.left + m.horizontalMargin;
    m.firstRow = m.top + m.verticalMargin;
    for (int i = 0; i < m.count; ++i) {
        m.items[i].col = m.firstCol;
        m.items[i].row = m.firstRow + i;
    }
    if (m.current > m.last) m.current = 0;
    SetMarksAndStates(m);
    DrawMenu(v);
}

// Keeps the cells BuildMenu worked out, so a change of the items or of the screen size needs
// BuildMenu instead.
void RedrawMenu(Viewer& v) {
    SetMarksAndStates(v.menus.menu);
    DrawMenu(v);
}

void MenuDown(Viewer& v) {
    Menu& m = v.menus.menu;
    m.current = static_cast<uint16_t>(m.current >= m.last ? 0 : m.current + 1);
    RedrawMenu(v);
}

void MenuUp(Viewer& v) {
    Menu& m = v.menus.menu;
    m.current = static_cast<uint16_t>(m.current == 0 ? m.last : m.current - 1);
    RedrawMenu(v);
}

bool MenuToggle(Viewer& v) {
    Menu& m = v.menus.menu;
    const MenuItem& item = m.items[m.current];
    Flag* flag = item.flag;
    if (flag == nullptr) return false;
    if (*flag == 0 && item.zeroIsOff) *flag = kOff;
    if (*flag != kOn && *flag != kOff) return false;
    Toggle(*flag);
    RedrawMenu(v);
    return true;
}

bool MenuClickSelect(Viewer& v) {
    Menu& m = v.menus.menu;
    const MouseClick& c = v.dialog.click;
    m.savedIndex = m.current;
    // Four items make last 3, so with firstRow 5 the rows 5 to 8 count and a click on row 7 picks
    // index 2. The frame and the margins pick nothing.
    const bool inRows = c.row >= m.firstRow && c.row <= m.firstRow + m.last;
    const bool inCols = c.col >= m.firstCol && c.col < m.firstCol + m.textWidth;
    if (!inRows || !inCols) {
        m.current = m.savedIndex;
        return false;
    }
    m.current = static_cast<uint16_t>(c.row - m.firstRow);
    v.console.PushKey(keys::Space);
    return true;
}

}  // namespace morlanta
