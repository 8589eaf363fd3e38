// The help window. Its own top and bottom rows stand over the view's, the
// window holds a page area of 14 rows by 69 columns, a rule and the buttons
// Previous, Next and Close. The page shown is kept in the settings block, so
// the help opens again where it was left, in this run and the next.
#include "help/help_viewer.h"

#include "help/help_markup.h"
#include "help/help_pages.h"
#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr Cp866Text kTopText{" Morlantair v1.2.62  ▌  Advanced Text Viewer  ▌  "};
constexpr Cp866Text kCredit{"  Read-only, any size, CP 866  "};
constexpr Cp866Text kBottomText{"  Up, Down - Page scroll ▌ Alt-F1 -- English/Russian  ▌  Home, End - Start/End  "};
static_assert(kTopText.length + kCredit.length == 80 && kCredit.length == 31);
static_assert(kBottomText.length == 80);

constexpr int kWindowWidth = 72;
constexpr int kWindowHeight = 21;
constexpr int kPageRow = 2;        // the page area inside the window
constexpr int kPageCol = 2;
constexpr int kSecondCol = 24;     // the column of "#" inside the window
constexpr int kRuleRow = 16;
constexpr uint8_t kHelpScheme = 3;  // cyan

constexpr int kPreviousButton = 0;
constexpr int kNextButton = 1;
constexpr int kCloseButton = 2;


void HidePointer(Viewer& v) {
    if (!IsOn(v.view.remote)) v.console.MouseHide();
}

void ShowPointer(Viewer& v) {
    if (!IsOn(v.view.remote)) v.console.MouseShow();
}

const char* const* Pages(const Viewer& v) {
    return IsOn(v.settings.helpLanguage) ? kEnglishHelpPages : kRussianHelpPages;
}

// helpPage, or the first page when the stored number lies past the last.
int CurrentPage(const Viewer& v) {
    int page = v.settings.helpPage.get();
    return page < CountHelpPages(Pages(v)) ? page : 0;
}

// The window on the selected button, with the page and the lines over the view's.
void DrawHelpWindow(Viewer& v, const void*) {
    DrawHelpFrameLines(v);
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Help! ", kWindowWidth, kWindowHeight, FrameStyle::Double);
    w.useDefaultScheme = false;
    w.scheme = kHelpScheme;
    w.hasButtons = true;
    w.buttons = &kPreviousNextCloseButtons;
    OpenWindow(v);
    DrawHelpPage(v);
    DrawSeparatorAt(v, kRuleRow);
    DrawButtons(v);
}

void OpenHelpWindow(Viewer& v) {
    v.dialog.selectedButton = kNextButton;
    v.dialog.pressedButton = 0xFF;
    DrawHelpWindow(v, nullptr);
}

// Waits until a key is waiting, a mouse button is down or the pointer has
// moved; the key or the press is left for the loop.
void WaitForInput(Viewer& v) {
    Console& c = v.console;
    MouseState start = v.startup.mousePresent ? c.MouseRead() : MouseState{};
    for (;;) {
        if (c.KeyWaiting()) return;
        if (v.startup.mousePresent) {
            const MouseState m = c.MouseRead();
            if (m.buttons != 0 || m.col != start.col || m.row != start.row) return;
        }
        if (WaitIdle(v).redrawn && v.startup.mousePresent) start = c.MouseRead();
    }
}

// One page on (step 1) or back (step -1). At either end the page stays and
// the button that leads away from the end is selected instead.
void TurnPage(Viewer& v, int step) {
    const int page = CurrentPage(v) + step;
    if (page < 0 || page >= CountHelpPages(Pages(v))) {
        v.dialog.selectedButton = step > 0 ? kPreviousButton : kNextButton;
        DrawButtons(v);
        WaitForInput(v);
        return;
    }
    v.settings.helpPage.set(static_cast<uint16_t>(page));
    DrawHelpPage(v);
}

void ShowPage(Viewer& v, int page) {
    v.settings.helpPage.set(static_cast<uint16_t>(page));
    DrawHelpPage(v);
}

void MoveSelection(Viewer& v, int step) {
    const int count = v.dialog.layout.count;
    int i = v.dialog.selectedButton + step;
    if (i < 0) i = count - 1;
    if (i >= count) i = 0;
    v.dialog.selectedButton = static_cast<uint8_t>(i);
    DrawButtons(v);
}

enum class Outcome { Stay, Close, OtherLanguage };

Outcome PushButton(Viewer& v) {
    switch (v.dialog.selectedButton) {
        case kPreviousButton: TurnPage(v, -1); return Outcome::Stay;
        case kNextButton: TurnPage(v, 1); return Outcome::Stay;
        case kCloseButton: return Outcome::Close;
        default: return Outcome::Stay;
    }
}

Outcome Act(Viewer& v, HelpKey key) {
    switch (key) {
        case HelpKey::SelectLeft: MoveSelection(v, -1); break;
        case HelpKey::SelectRight: MoveSelection(v, 1); break;
        case HelpKey::Activate: return PushButton(v);
        case HelpKey::Close: return Outcome::Close;
        case HelpKey::PreviousPage: TurnPage(v, -1); break;
        case HelpKey::NextPage: TurnPage(v, 1); break;
        case HelpKey::FirstPage: ShowPage(v, 0); break;
        case HelpKey::LastPage: ShowPage(v, CountHelpPages(Pages(v)) - 1); break;
        case HelpKey::OtherLanguage: return Outcome::OtherLanguage;
        case HelpKey::Ignore: break;
    }
    return Outcome::Stay;
}

// The mouse over the buttons: moving onto a button selects it; a press on a
// button and its release there pushes it. A press that began anywhere else
// counts for nothing until it is released.
struct MouseTrack {
    int col = -1, row = -1;
    bool pressElsewhere = false;
};

// True when a button was pushed; acted tells whether the mouse was busy.
bool ServeMouse(Viewer& v, MouseTrack& t, bool& acted) {
    const MouseState m = v.console.MouseRead();
    const int hovered = ButtonAt(v, m.col, m.row);
    const bool moved = m.col != t.col || m.row != t.row;
    t.col = m.col;
    t.row = m.row;
    if (m.buttons == 0) {
        t.pressElsewhere = false;
        if (moved && hovered >= 0 && hovered != v.dialog.selectedButton) {
            v.dialog.selectedButton = static_cast<uint8_t>(hovered);
            DrawButtons(v);
        }
        return false;
    }
    if (hovered < 0 || t.pressElsewhere) {
        t.pressElsewhere = true;
        return false;
    }
    acted = true;
    if (hovered != v.dialog.selectedButton) {
        v.dialog.selectedButton = static_cast<uint8_t>(hovered);
        DrawButtons(v);
    }
    if (!FollowPress(v)) return false;
    DrawButtons(v);  // no longer pushed
    return true;
}

Outcome RunHelp(Viewer& v) {
    Console& c = v.console;
    MouseTrack track;
    if (v.startup.mousePresent) {
        const MouseState m = c.MouseRead();
        track.col = m.col;
        track.row = m.row;
    }
    for (;;) {
        bool acted = false;
        if (v.startup.mousePresent && ServeMouse(v, track, acted)) {
            const Outcome o = PushButton(v);
            if (o != Outcome::Stay) return o;
            continue;
        }
        if (!acted && c.KeyWaiting()) {
            acted = true;
            const Outcome o = Act(v, HelpKeyAction(c.ReadKey()));
            if (o != Outcome::Stay) return o;
        }
        if (!acted) WaitIdle(v);
    }
}

}  // namespace

HelpKey HelpKeyAction(KeyWord key) {
    switch (key) {
        case keys::Left: return HelpKey::SelectLeft;
        case keys::Right: return HelpKey::SelectRight;
        case keys::Up: case keys::PgUp: return HelpKey::PreviousPage;
        case keys::Down: case keys::PgDn: return HelpKey::NextPage;
        case keys::Home: return HelpKey::FirstPage;
        case keys::End: return HelpKey::LastPage;
        case keys::AltF1: return HelpKey::OtherLanguage;
        default: break;
    }
    switch (CharCode(key)) {
        case kEnterChar: case ' ': return HelpKey::Activate;  // either Enter, Space
        case kEscChar: return HelpKey::Close;
        default: return HelpKey::Ignore;
    }
}

void DrawHelpFrameLines(Viewer& v) {
    if (v.view.fullScreen) return;
    Console& c = v.console;
    const int last = c.ScreenRows() - 1;
    HidePointer(v);
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, 0, 0, ' ', c.ScreenCols());
    PutChars(v, 0, 0, kTopText.c_str(), static_cast<int>(kTopText.length));
    PutChars(v, static_cast<int>(kTopText.length), 0, kCredit.c_str(), static_cast<int>(kCredit.length));
    v.out.currentAttr = v.attrs.BottomAttr;
    PutRun(v, 0, last, ' ', c.ScreenCols());
    PutChars(v, 0, last, kBottomText.c_str(), static_cast<int>(kBottomText.length));
    ShowPointer(v);
}

void DrawHelpPage(Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    HelpArea area;
    area.left = w.left + kPageCol;
    area.top = w.top + kPageRow;
    area.width = kHelpPageCols;
    area.height = kHelpPageRows;
    area.secondCol = w.left + kSecondCol;
    HidePointer(v);
    v.out.currentAttr = kHelpTextAttr;
    for (int r = 0; r < area.height; ++r) PutRun(v, area.left, area.top + r, ' ', area.width);
    DrawHelpText(v, Pages(v)[CurrentPage(v)], area);
    ShowPointer(v);
}

void ShowHelp(Viewer& v) {
    Outcome o = Outcome::Stay;
    {
        WindowOnScreen shown(v, DrawHelpWindow, nullptr, "Help");
        OpenHelpWindow(v);
        o = RunHelp(v);
    }
    v.dialog.selectedButton = 0;
    v.dialog.pressedButton = 0xFF;
    if (o == Outcome::OtherLanguage) {
        // The help opens again from the caller's loop, in the other language.
        // The pushed F1 comes before any key typed meanwhile.
        Toggle(v.settings.helpLanguage);
        v.console.PushKey(keys::F1);
        return;
    }
    PutViewBack(v);
}

}  // namespace morlanta
