// The on-screen keyboard: drawing, clicks and the Show/Hide label.
#include "keyboard/on_screen_keyboard.h"

#include "keyboard/keyboard_layout.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

struct KeyboardColours {
    uint8_t picture;  // attribute of the whole picture
    uint8_t label;    // foreground of the character keys' labels
    uint8_t special;  // foreground of the special keys
};
constexpr KeyboardColours kColourSets[2] = {
    {0x70, 1, 8},   // black on light grey, blue labels, dark grey special keys
    {0x12, 11, 3},  // green on blue, light cyan labels, cyan special keys
};

const KeyboardColours& ColoursOf(uint8_t set) { return kColourSets[set == 2 ? 1 : 0]; }

bool English(const Viewer& v) { return IsOn(v.settings.keyboardEnglish); }
bool Shifted(const Viewer& v) { return IsOn(v.settings.keyboardShift); }

// Switches a flag by what it means: a byte other than 1 and FFh (from a
// damaged settings file) counts as off and becomes on, where a negation
// would leave 0 at 0 and the switch stuck.
void Switch(Flag& f) { f = FlagOf(!IsOn(f)); }

bool SpecialKeyAction(Viewer& v, const SpecialKey& k) {
    switch (k.action) {
        case SpecialAction::Push:
            v.console.PushKey(k.word);
            return true;
        case SpecialAction::Shift:
            Switch(v.settings.keyboardShift);
            ShowKeyboard(v);
            return true;
        case SpecialAction::Layout:
            Switch(v.settings.keyboardEnglish);
            ShowKeyboard(v);
            return true;
        case SpecialAction::Nothing:
            break;
    }
    return false;
}

}  // namespace

bool ShowKeyboard(Viewer& v) {
    if (!IsOn(v.settings.showKeyboard)) return false;
    const int x = v.dialog.keyboardCol, y = v.dialog.keyboardRow;
    const KeyboardColours& colours = ColoursOf(v.dialog.keyboardColours);
    v.console.MouseHide();
    KeyboardPicture picture;
    FillKeyboardPicture(picture, English(v), Shifted(v));
    v.out.currentAttr = colours.picture;
    for (int r = 0; r < kKeyboardRows; ++r) {
        PutChars(v, x, y + r, reinterpret_cast<const char*>(picture[r]), kKeyboardCols);
    }
    ShadowWindow(v, x, y, kKeyboardCols, kKeyboardRows);
    for (const CharacterKey& k : kCharKeys) SetForeground(v, x + k.col + 1, y + k.row, 1, colours.label);
    for (const SpecialKey& k : kSpecialKeys) SetForeground(v, x + k.col, y + k.row, k.width, colours.special);
    v.console.MouseShow();
    return true;
}

bool KeyboardClick(Viewer& v) {
    const MouseClick& click = v.dialog.click;
    if (!click.happened || !IsOn(v.settings.showKeyboard)) return false;
    // The picture's rectangle with inclusive bounds: 59 columns and 10 rows
    // from the keyboard cell take in its last column and its last row.
    const ClickRect rect{v.dialog.keyboardCol, v.dialog.keyboardRow, kKeyboardCols - 1, kKeyboardRows - 1};
    if (ClickOutside(v, rect)) return false;
    if (click.right) {
        v.console.PushKey(keys::Backspace);
        return true;
    }
    KeyboardHit hit = HitKeyboardCell(click.col - rect.left, click.row - rect.top);
    switch (hit.kind) {
        case KeyboardHit::Special:
            return SpecialKeyAction(v, kSpecialKeys[hit.index]);
        case KeyboardHit::Char:
            v.console.PushKey(CharKeyWord(kCharKeys[hit.index], English(v), Shifted(v)));
            return true;
        case KeyboardHit::None:
            break;
    }
    return false;
}

bool ToggleKeyboard(Viewer& v) {
    v.console.MouseHide();
    Switch(v.settings.showKeyboard);
    bool shown = IsOn(v.settings.showKeyboard);
    if (shown) {
        ShowKeyboard(v);
        DrawCentredLineAt(v, v.dialog.keyboardLabelRow, KeyboardLabel(v));
    }
    v.console.MouseShow();
    return shown;
}

}  // namespace morlanta
