// Windows, buttons, click tests and the list window. Every drawing step hides
// the mouse pointer first and shows it afterwards, so that a driver that
// draws the pointer into the cells never saves or restores cells being changed.
#include "ui/window.h"

#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/wait.h"
#include "viewer.h"

namespace morlanta {

// Each row gives the button count, the gap between buttons, the widths and then all the texts run
// together with no separator. The widths must add up to the length of the text: here 9 + 8 = 17
// characters, so button 1 starts at offset 9.
const ButtonRow kYesNoButtons{2, 5, {9, 8}, " [ Yes ]  [ No ] "};
const ButtonRow kIgnoreEditButtons{2, 4, {8, 8}, " Ignore   Edit  "};
const ButtonRow kLanguageButtons{2, 5, {11, 11}, "  English    Russian  "};
const ButtonRow kPreviousNextCloseButtons{3, 5, {14, 10, 11}, " [ Previous ]  [ Next ]  [ Close ] "};
const ButtonRow kOpenInButtons{4, 4, {9, 8, 17, 9}, "  Title    Path    Assign for F6    Close  "};

namespace {

constexpr uint8_t kSingleFrame[8] = {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3};
constexpr uint8_t kDoubleFrame[8] = {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA};
constexpr uint8_t kHorizontalStroke = 0xC4;
constexpr uint8_t kUpperHalf = 0xDF;  // the shadow under a button
constexpr uint8_t kLowerHalf = 0xDC;  // the shadow right of a button


// Background, text, lines, border, button fg/bg, selected fg/bg, pushed fg/bg.
struct ColourScheme {
    uint8_t background, text, lines, border;
    uint8_t buttonFg, buttonBg, selectedFg, selectedBg, pushedFg, pushedBg;
};
// Schemes are numbered from 1 in WindowSpec, so scheme n is entry n - 1.
constexpr ColourScheme kSchemes[6] = {
    {7, 0, 0, 15, 0, 3, 0, 11, 5, 11},  {4, 15, 15, 15, 0, 3, 0, 11, 5, 11}, {3, 10, 0, 0, 0, 15, 0, 14, 0, 7},
    {1, 14, 10, 11, 0, 15, 0, 14, 0, 7}, {6, 14, 15, 11, 0, 3, 0, 11, 5, 11}, {7, 0, 0, 0, 0, 3, 0, 11, 5, 11},
};

// The background goes into the high four bits: 7 and 0 give 0x70. A background above 7 sets the
// top bit too, as 11 and 0 give 0xB0.
uint8_t Attr(uint8_t bg, uint8_t fg) { return static_cast<uint8_t>(bg * 16 + fg); }

// Turns the window's scheme number into ready attributes that the later drawing steps read from
// v.dialog.colours. A number outside 2..6 falls back to scheme 1, so the table index stays in
// range. Scheme 5 has background 6 and text 14, which makes the text attribute 0x6E.
void MakeColours(Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    int n = (w.useDefaultScheme || w.scheme < 2 || w.scheme > 6) ? 1 : w.scheme;
    const ColourScheme& s = kSchemes[n - 1];
    WindowColours& c = v.dialog.colours;
    c.text = Attr(s.background, s.text);
    c.line = Attr(s.background, s.lines);
    c.border = Attr(s.background, s.border);
    c.buttonShadow = Attr(s.background, 0);
    c.button = Attr(s.buttonBg, s.buttonFg);
    c.selected = Attr(s.selectedBg, s.selectedFg);
    c.pushed = Attr(s.pushedBg, s.pushedFg);
}

// The offset of button i's text inside the row's texts.
int ButtonTextOffset(const ButtonRow& row, int i) {
    int offset = 0;
    for (int k = 0; k < i; ++k) offset += row.widths[k];
    return offset;
}

// Both far edges count: left 10 with width 5 accepts columns 10 to 15, and rows work the same way.
bool Inside(const MouseClick& c, const ClickRect& r) {
    return c.row >= r.top && c.row <= r.top + r.height && c.col >= r.left && c.col <= r.left + r.width;
}

}  // namespace

// Tests only the row of the texts, not the shadow row below. A button at column 10 with width 9
// answers for columns 10 to 19, which also covers its text when it is drawn pushed, one column to
// the right.
int ButtonAt(const Viewer& v, int col, int row) {
    const ButtonLayout& l = v.dialog.layout;
    if (row != l.row) return -1;
    for (int i = 0; i < l.count; ++i) {
        if (col >= l.start[i] && col <= l.start[i] + l.widths[i]) return i;
    }
    return -1;
}

// Polls the mouse until no button is down, comparing the cell under the pointer with the selected
// button. The selection itself does not change here, so sliding onto a neighbour only lifts the
// pushed look.
bool FollowPress(Viewer& v) {
    DialogState& d = v.dialog;
    for (;;) {
        MouseState m = v.console.MouseRead();
        bool on = ButtonAt(v, m.col, m.row) == d.selectedButton;
        if (m.buttons == 0) {
            // 0xFF matches no button index, so the next DrawButtons shows none pushed. After a
            // release on the button nothing is redrawn, and the pushed picture stays for the
            // caller to replace.
            d.pressedButton = 0xFF;
            if (on) return true;
            DrawButtons(v);
            return false;
        }
        uint8_t pushed = on ? d.selectedButton : 0xFF;
        // Redraws only when the pointer enters or leaves the button, not on each pass of the loop.
        if (pushed != d.pressedButton) {
            d.pressedButton = pushed;
            DrawButtons(v);
        }
        // While the mouse button is held this wait ends at the next tick at the latest, so the
        // pointer is followed without a busy loop.
        WaitIdle(v);
    }
}

const uint8_t* FrameChars(FrameStyle style) { return style == FrameStyle::Double ? kDoubleFrame : kSingleFrame; }

// Goes round clockwise from the top-left corner, in step with the order of FrameChars. With left
// 10 and width 20 the right border is column 29 and the top run fills 18 cells from column 11.
void DrawFrame(Viewer& v, int left, int top, int width, int height, FrameStyle style, uint8_t attr) {
    const uint8_t* f = FrameChars(style);
    v.out.currentAttr = attr;
    int right = left + width - 1;
    int bottom = top + height - 1;
    PutCell(v, left, top, f[0]);
    PutRun(v, left + 1, top, f[1], width - 2);
    PutCell(v, right, top, f[2]);
    for (int r = top + 1; r < bottom; ++r) PutCell(v, right, r, f[3]);
    PutCell(v, right, bottom, f[4]);
    PutRun(v, left + 1, bottom, f[5], width - 2);
    PutCell(v, left, bottom, f[6]);
    for (int r = top + 1; r < bottom; ++r) PutCell(v, left, r, f[7]);
}

// The bottom strip starts two columns in but keeps the full width, so it ends under the side
// strip. For left 10, top 5, width 30 and height 7 it covers columns 12 to 41 of row 12, and the
// side covers columns 40 and 41 of rows 6 to 11.
void ShadowWindow(Viewer& v, int left, int top, int width, int height) {
    ShadowCells(v, left + 2, top + height, width);
    for (int r = top + 1; r < top + height; ++r) ShadowCells(v, left + width, r, 2);
}

void OpenWindow(Viewer& v) {
    WindowSpec& w = v.dialog.window;
    MakeColours(v);
    const WindowColours& c = v.dialog.colours;
    // The computed corner is written back into the spec because the line, separator, button and
    // click routines all measure from it. Opening the window again after a resize centres it for
    // the new size.
    if (w.centred) {
        w.left = (v.console.ScreenCols() - w.width) / 2;
        w.top = (v.console.ScreenRows() - w.height) / 2;
    }
    v.console.MouseHide();
    v.out.currentAttr = c.text;
    // The order matters: the fill covers the whole rectangle, the frame goes over its edge, and
    // the caption replaces part of the top border.
    for (int r = 0; r < w.height; ++r) PutRun(v, w.left, w.top + r, ' ', w.width);
    DrawFrame(v, w.left, w.top, w.width, w.height, w.frame, c.border);
    if (w.hasCaption && w.caption != nullptr) {
        int length = TextLength(w.caption);
        if (length <= w.width) {
            v.out.currentAttr = c.text;
            PutText(v, w.left + (w.width - length) / 2 + w.captionShift, w.top, w.caption);
        }
    }
    if (w.shadow) ShadowWindow(v, w.left, w.top, w.width, w.height);
    v.console.MouseShow();
    // The buttons come after MouseShow because DrawButtons hides and shows the pointer itself,
    // which keeps the pairs from nesting.
    if (w.hasButtons && w.buttons != nullptr) {
        LayOutButtons(v);
        DrawButtons(v);
    }
}

// Measures from the corner and colours that OpenWindow stored, so the window must be opened first.
// A null text also gives false, with nothing drawn.
bool DrawCentredLine(Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    if (w.lineText == nullptr) return false;
    int length = TextLength(w.lineText);
    if (length > w.width) return false;
    v.out.currentAttr = v.dialog.colours.line;
    PutText(v, w.left + (w.width - length) / 2, w.top + w.lineRow, w.lineText);
    return true;
}

bool DrawCentredLineAt(Viewer& v, int lineRow, const char* text) {
    v.dialog.window.lineRow = lineRow;
    v.dialog.window.lineText = text;
    return DrawCentredLine(v);
}

void DrawSeparator(Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    v.out.currentAttr = v.dialog.colours.border;
    PutRun(v, w.left + 1, w.top + w.lineRow, kHorizontalStroke, w.width - 2);
}

void DrawSeparatorAt(Viewer& v, int lineRow) {
    v.dialog.window.lineRow = lineRow;
    DrawSeparator(v);
}

// Needs a button row in the spec and the final window corner. For a 30 by 7 window at column 25,
// row 9, with widths 8 and 8 and gap 4, the total is 20, the row is 9 + 7 - 3 = 13, and the
// buttons start at columns 30 and 42.
void LayOutButtons(Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    const ButtonRow& b = *w.buttons;
    ButtonLayout& l = v.dialog.layout;
    // Holds the count to the size of the layout's arrays; buttons beyond it are neither drawn nor
    // hit.
    l.count = b.count > kMaxButtons ? kMaxButtons : b.count;
    l.gap = b.gap;
    l.total = 0;
    for (int i = 0; i < l.count; ++i) {
        l.widths[i] = b.widths[i];
        l.total += b.widths[i];
    }
    if (l.count > 0) l.total += (l.count - 1) * l.gap;
    l.row = w.top + w.height - 3;
    int col = w.left + (w.width - l.total) / 2;
    for (int i = 0; i < l.count; ++i) {
        l.start[i] = col;
        col += l.widths[i] + l.gap;
    }
}

void DrawButtons(Viewer& v) {
    const DialogState& d = v.dialog;
    const ButtonLayout& l = d.layout;
    const WindowColours& c = d.colours;
    if (d.window.buttons == nullptr || l.count == 0) return;
    const ButtonRow& b = *d.window.buttons;
    v.console.MouseHide();
    v.out.currentAttr = c.text;
    // Wipes both rows before drawing, since a pushed button and a raised one use different cells.
    // The extra cell is the shadow to the right of the last button.
    PutRun(v, l.start[0], l.row, ' ', l.total + 1);
    PutRun(v, l.start[0], l.row + 1, ' ', l.total + 1);
    for (int i = 0; i < l.count; ++i) {
        const char* text = b.texts + ButtonTextOffset(b, i);
        // A pushed button moves one cell right, onto its own shadow cell, and gets no shadow. This
        // test comes first, so the pushed colours win over the selected ones.
        if (i == d.pressedButton) {
            v.out.currentAttr = c.pushed;
            PutChars(v, l.start[i] + 1, l.row, text, l.widths[i]);
            continue;
        }
        v.out.currentAttr = i == d.selectedButton ? c.selected : c.button;
        PutChars(v, l.start[i], l.row, text, l.widths[i]);
        v.out.currentAttr = c.buttonShadow;
        PutRun(v, l.start[i] + 1, l.row + 1, kUpperHalf, l.widths[i]);
        PutCell(v, l.start[i] + l.widths[i], l.row, kLowerHalf);
    }
    v.console.MouseShow();
}

// Each pass handles the mouse first, then at most one key, and sleeps only if neither did
// anything, so keys already typed are worked through without waiting. It starts from the
// selectedButton it finds and does not reset it.
bool RunButtons(Viewer& v) {
    DialogState& d = v.dialog;
    Console& con = v.console;
    bool pressElsewhere = false;  // a press that began off the buttons, until released
    for (;;) {
        bool acted = false;
        if (v.startup.mousePresent) {
            MouseState m = con.MouseRead();
            int hovered = ButtonAt(v, m.col, m.row);
            if (hovered >= 0 && hovered != d.selectedButton) {
                d.selectedButton = static_cast<uint8_t>(hovered);
                DrawButtons(v);
            }
            if (m.buttons == 0) {
                pressElsewhere = false;
            } else if (hovered < 0) {
                // A press that started elsewhere and is dragged onto a button still moves the
                // selection but does not push it, until all mouse buttons have been up once.
                pressElsewhere = true;
            } else if (!pressElsewhere) {
                acted = true;
                if (FollowPress(v)) return true;
            }
        }
        if (!acted && con.KeyWaiting()) {
            acted = true;
            KeyWord key = con.ReadKey();
            if (key == keys::Left || key == keys::Right) {
                int count = d.layout.count;
                int i = d.selectedButton;
                // The selection wraps at both ends: with three buttons, Left from 0 goes to 2 and
                // Right from 2 goes to 0.
                if (key == keys::Left) i = i == 0 ? count - 1 : i - 1;
                else i = i >= count - 1 ? 0 : i + 1;
                d.selectedButton = static_cast<uint8_t>(i);
                DrawButtons(v);
            } else if (CharCode(key) == 0x0D) {
                return true;
            } else if (key == keys::Esc) {
                return false;
            }
        }
        if (!acted) WaitIdle(v);
    }
}

// Keeps the caption pointer, not a copy, so the text must last as long as the spec is used for
// drawing.
WindowSpec CaptionedWindow(const char* caption, int width, int height, FrameStyle frame) {
    WindowSpec w;
    w.width = width;
    w.height = height;
    w.centred = true;
    w.useDefaultScheme = true;
    w.frame = frame;
    w.hasCaption = true;
    w.caption = caption;
    w.shadow = true;
    return w;
}

bool ReadClick(Viewer& v) {
    MouseClick& c = v.dialog.click;
    // Cleared before anything can return, so the click tests below fail after a read without a
    // click instead of answering for an earlier one.
    c.happened = false;
    if (!v.startup.mousePresent) return false;
    MouseState m = v.console.MouseRead();
    c.buttons = m.buttons;
    c.col = m.col;
    c.row = m.row;
    if (m.buttons == 0) return false;
    if (!v.console.WaitMouseRelease()) return false;
    c.happened = true;
    // The left button wins when several are down; any press without it counts as a right click.
    c.left = (m.buttons & kMouseLeft) != 0;
    c.right = !c.left;
    return true;
}

ClickRect WindowRect(const Viewer& v) {
    const WindowSpec& w = v.dialog.window;
    return ClickRect{w.left, w.top, w.width, w.height};
}

// Not the plain opposite of being inside: without a click it is false too.
bool ClickOutside(const Viewer& v, const ClickRect& r) {
    return v.dialog.click.happened && !Inside(v.dialog.click, r);
}

bool LeftClickInside(const Viewer& v, const ClickRect& r) {
    const MouseClick& c = v.dialog.click;
    return c.happened && c.left && Inside(c, r);
}

bool RightClickInside(const Viewer& v, const ClickRect& r) {
    const MouseClick& c = v.dialog.click;
    return c.happened && c.right && Inside(c, r);
}

// Keys are checked before the mouse, so a waiting key is returned even if the pointer has moved as
// well. Movement is measured against the cell noted at the start, and a difference of one cell
// ends the wait.
KeyWord WaitForKeyOrMouse(Viewer& v, ResizeWait resize) {
    Console& c = v.console;
    MouseState start = v.startup.mousePresent ? c.MouseRead() : MouseState{};
    for (;;) {
        if (c.KeyWaiting()) return c.ReadKey();
        if (v.startup.mousePresent) {
            MouseState m = c.MouseRead();
            if (m.buttons != 0) {
                // The press is used up here, so that a window opened next does
                // not take its release for a click.
                c.WaitMouseRelease();
                return 0;
            }
            if (m.col != start.col || m.row != start.row) return 0;
        }
        // After a redraw for a new screen size the starting cell is read again, so that a changed
        // position from the resize is not taken for a movement.
        if (WaitIdle(v, DueTimes{}, resize).redrawn && v.startup.mousePresent) start = c.MouseRead();
    }
}

namespace {

// Builds the whole spec anew from the message, so it serves both for the first drawing and as the
// routine given to WindowOnScreen. A message of 40 characters makes the box 48 wide. Of its 7
// rows, row 2 holds the message and row 4 the buttons.
void DrawWarningBox(Viewer& v, const void* context) {
    const char* message = static_cast<const char*>(context);
    WindowSpec& w = v.dialog.window;
    int length = TextLength(message);
    int width = length + 8 > kWarningBoxLeastWidth ? length + 8 : kWarningBoxLeastWidth;
    w = CaptionedWindow(" Warning ", width, 7, FrameStyle::Double);
    // CaptionedWindow switches the default scheme on, and with it on MakeColours would ignore
    // scheme 5.
    w.useDefaultScheme = false;
    w.scheme = 5;
    w.hasButtons = true;
    w.buttons = &kIgnoreEditButtons;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, message);
}

}  // namespace

bool WarningBox(Viewer& v, const char* message) {
    WindowOnScreen shown(v, DrawWarningBox, message, "The question");
    DrawWarningBox(v, message);
    // Esc makes RunButtons false, so it counts as Edit even while Ignore, button 0, is selected.
    return RunButtons(v) && v.dialog.selectedButton == 0;
}

void OpenListWindow(Viewer& v, const ListRecord& list, int frameLeft, int frameTop, int selected) {
    ListWindow& lw = v.dialog.listWindow;
    lw.list = &list;
    lw.frameLeft = frameLeft;
    lw.frameTop = frameTop;
    lw.selected = selected;
    v.console.MouseHide();
    DrawFrame(v, frameLeft, frameTop, list.width + 2, list.rows + 2, v.dialog.window.frame, kListBorderAttr);
    v.out.currentAttr = kListTextAttr;
    for (int r = 0; r < list.rows; ++r) {
        PutChars(v, frameLeft + 1, frameTop + 1 + r, list.lines + r * list.width, list.width);
    }
    // The bar only recolours cells already written, so it follows the text. A selection outside
    // the rows, such as -1, shows no bar.
    if (selected >= 0 && selected < list.rows) SetAttribute(v, frameLeft + 1, frameTop + 1 + selected, list.width, kListBarAttr);
    v.console.MouseShow();
}

// Writes over the top border. The column counts from the border cell: with frameLeft 10, width 20,
// a title of 6 and shift 1 it starts at 10 + 7 + 1 = 18. A title that is too long leaves
// titleShift as it was.
bool DrawListTitle(Viewer& v, const char* text, int shift) {
    ListWindow& lw = v.dialog.listWindow;
    if (lw.list == nullptr) return false;
    int length = TextLength(text);
    if (length > lw.list->width) return false;
    lw.titleShift = shift;
    v.out.currentAttr = kListTitleAttr;
    PutText(v, lw.frameLeft + (lw.list->width - length) / 2 + shift, lw.frameTop, text);
    return true;
}

int ListHit(const Viewer& v, int col, int row) {
    const ListWindow& lw = v.dialog.listWindow;
    if (lw.list == nullptr) return -1;
    int c = col - (lw.frameLeft + 1);
    int r = row - (lw.frameTop + 1);
    if (c < 0 || c >= lw.list->width || r < 0 || r >= lw.list->rows) return -1;
    return r;
}

}  // namespace morlanta
