// The input line editor and the shared input dialog loop.
#include "ui/input_line.h"

#include "ui/cell_output.h"
#include "ui/keyboard_hook.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

// The fields as laid out for 80 x 25: attributes, cell and L.
struct FieldLayout {
    uint8_t freshAttr, editAttr;
    int col, row;
    uint16_t limit;
};
// The rows must stand in the order of InputFieldId, since the constructor and PlaceInputFields
// index this table by field number.
constexpr FieldLayout kFieldLayouts[kInputFieldCount] = {
    {0x31, 0x30, 11, 5, 56},  // search string
    {0x31, 0x30, 7, 5, 64},   // file to open
    {0x31, 0x30, 7, 5, 64},   // Open In path
    {0x31, 0x30, 13, 5, 52},  // Open In title
    {0x31, 0x30, 34, 11, 10}, // go to any
    {0x31, 0x30, 37, 11, 4},  // go to percent
    {0x31, 0x30, 34, 11, 10}, // go to decimal
    {0x31, 0x30, 34, 11, 10}, // go to hex
    {0x3F, 0x30, 9, 4, 60},   // favourite description, relative to the favourites window
    {0x3F, 0x30, 4, 4, 70},   // favourite path, relative to the favourites window
    {0x31, 0x30, 11, 5, 55},  // the filter's pattern, placed by its dialog
};

InputField& Active(Viewer& v) { return v.dialog.fields[v.dialog.input.field]; }

// The length up to which a character may still be inserted. The search line's
// buffer is its place in the settings block, one byte shorter than the others.
bool RoomForOneMore(const Viewer& v, const InputField& f) {
    uint16_t length = v.dialog.input.length;
    // The search line stops at L characters. The others take one more: with a limit of 4, a length
    // of 4 still passes, giving 5 characters and a NUL in the 6 bytes of goToPercent.
    if (v.dialog.input.field == kFieldSearch) return length < f.limit;
    return length <= f.limit;
}

void SetLength(Viewer& v, InputField& f, uint16_t length) {
    v.dialog.input.length = length;
    if (f.lengthWord != nullptr) f.lengthWord->set(length);
}

// Copies the NUL at text[length] down as well, so the text stays terminated: "abc" with at = 1
// becomes "ac". The caller must then lower the length.
void RemoveAt(InputField& f, uint16_t at, uint16_t length) {
    for (uint16_t i = at; i < length; ++i) f.text[i] = f.text[i + 1];
}

bool InsertChar(Viewer& v, KeyWord key) {
    InputState& s = v.dialog.input;
    InputField& f = Active(v);
    uint8_t ch = CharCode(key);
    if (s.upperCaseInput) ch = UpperCp866Char(ch);
    if (!CharClassAccepts(s.charClass, ch)) return false;
    if (s.fresh) {
        // The first character replaces the text: the line is emptied by the
        // pushed Ctrl-Delete and the character typed again into it.
        v.console.PushKey(keys::CtrlDel);
        // The scan code stays in the high byte and only the character is replaced: 0x1E61
        // upper-cased goes back as 0x1E41.
        v.console.PushKey(static_cast<KeyWord>((key & 0xFF00) | ch));
        // Cleared before the pushed character comes back, or it would be pushed again instead of
        // inserted.
        s.fresh = false;
        return false;
    }
    if (!RoomForOneMore(v, f)) return false;
    // Runs from the end so that no character is overwritten before it is moved, and starts one
    // past the length to carry the NUL along: "ac" with the cursor at 1 opens a gap before the
    // "c".
    for (uint16_t i = static_cast<uint16_t>(s.length + 1); i > s.cursor; --i) f.text[i] = f.text[i - 1];
    f.text[s.cursor] = static_cast<char>(ch);
    ++s.cursor;
    SetLength(v, f, static_cast<uint16_t>(s.length + 1));
    return true;
}

// Returns true when the line has to be drawn again. A cursor key at the end of its range, or a
// deletion with nothing to delete, returns false and changes nothing.
bool EditKey(Viewer& v, KeyWord key) {
    InputState& s = v.dialog.input;
    InputField& f = Active(v);
    switch (key) {
        case keys::CtrlBackspace:
        case keys::CtrlDel:
            // One NUL is enough, because StartInput measures the text again and sets length and
            // cursor to 0.
            f.text[0] = '\0';
            StartInput(v);
            return true;
        case keys::Left:
            if (s.cursor == 0) return false;
            --s.cursor;
            return true;
        case keys::Right:
            if (s.cursor == s.length) return false;
            ++s.cursor;
            return true;
        case keys::Del:
            if (s.cursor == s.length) return false;
            RemoveAt(f, s.cursor, s.length);
            SetLength(v, f, static_cast<uint16_t>(s.length - 1));
            return true;
        case keys::Home:
            if (s.cursor == 0) return false;
            s.cursor = 0;
            return true;
        case keys::End:
            if (s.cursor == s.length) return false;
            s.cursor = s.length;
            return true;
        case keys::Backspace:
            if (s.cursor == 0) return false;
            // RemoveAt needs the old cursor and the old length, so both are lowered only
            // afterwards.
            RemoveAt(f, static_cast<uint16_t>(s.cursor - 1), s.length);
            --s.cursor;
            SetLength(v, f, static_cast<uint16_t>(s.length - 1));
            return true;
        default:
            break;
    }
    // The code kGrayKeyChar counts as a typed character only with scan code 0 or kPastedScan; with
    // another scan code it marks a key that has no character.
    if (CharCode(key) == kGrayKeyChar && ScanCode(key) != 0 && ScanCode(key) != kPastedScan) return false;
    return InsertChar(v, key);
}

bool Hex(uint8_t ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

}  // namespace

// The search field gets no buffer here. Its text stays null until PlaceInputFields binds it to the
// settings block, which StartInput does on first use.
DialogState::DialogState() {
    char* own[kInputFieldCount] = {nullptr, fileToOpen, openInPath, openInTitle, goToAny, goToPercent,
                                   goToDecimal, goToHex, favoriteDescription, favoritePath, filterText};
    for (int i = 0; i < kInputFieldCount; ++i) {
        const FieldLayout& l = kFieldLayouts[i];
        fields[i] = InputField{l.freshAttr, l.editAttr, l.col, l.row, l.limit, own[i], &fieldLengths[i]};
    }
}

void PlaceInputFields(Viewer& v) {
    DialogState& d = v.dialog;
    const ScreenGeometry& g = v.view.geometry;
    for (int i = 0; i < kCentredInputFields; ++i) {
        // Counted from the layout table and not from the present cell, so running this again after
        // a resize does not add the offset twice.
        d.fields[i].col = kFieldLayouts[i].col + g.centreCol;
        d.fields[i].row = kFieldLayouts[i].row + g.centreRow;
    }
    d.fields[kFieldSearch].text = reinterpret_cast<char*>(v.settings.searchText);
    d.fields[kFieldSearch].lengthWord = &v.settings.searchLength;
}

bool CharClassAccepts(uint8_t charClass, uint8_t ch) {
    switch (charClass) {
        case kClassText: return ch >= 0x20 && ch != 0xFF;
        case kClassDecimal: return ch >= '0' && ch <= '9';
        case kClassHex: return Hex(ch);
        case kClassHexOrPercent: return Hex(ch) || ch == 'H' || ch == 'h' || ch == '%' || ch == 'L' || ch == 'l';
        case kClassAny: return ch != 0;
        // An unknown class accepts every character, even 00h.
        default: return true;
    }
}

bool StartInput(Viewer& v) {
    InputState& s = v.dialog.input;
    InputField& f = Active(v);
    // f refers to the field itself, so the scan below sees the buffer bound here.
    if (f.text == nullptr) PlaceInputFields(v);
    v.console.MouseHide();
    uint16_t n = 0;
    while (n < f.limit && f.text[n] != '\0') ++n;
    // Reaching the limit means that no NUL was met, and the line then starts empty.
    bool kept = n < f.limit;
    if (!kept) n = 0;
    f.text[n] = '\0';
    SetLength(v, f, n);
    s.cursor = n;
    DrawInput(v);
    v.console.MouseShow();
    return kept;
}

void DrawInput(Viewer& v) {
    const InputState& s = v.dialog.input;
    InputField& f = Active(v);
    v.out.currentAttr = s.fresh ? f.freshAttr : f.editAttr;
    // Blanks the whole field first, so that a shortened text leaves no old characters behind. The
    // two extra cells hold the character past L and the cursor after it.
    PutRun(v, f.col, f.row, ' ', f.limit + 2);
    PutChars(v, f.col, f.row, f.text, s.length);
    // Behind the notice of a window too large the line is not seen: no
    // cursor stands on the notice.
    if (WindowsTooLarge(v)) v.console.HideCursor();
    else v.console.MoveCursor(f.row, f.col + s.cursor);
}

bool InputKey(Viewer& v, KeyWord key) {
    InputState& s = v.dialog.input;
    bool wasFresh = s.fresh;
    bool handled = EditKey(v, key);
    // The first key ends the fresh state even when it is refused, and the line is redrawn in the
    // editing colour. Without wasFresh, a first character, which EditKey answers with false, would
    // leave the old colour standing.
    if (handled || wasFresh) {
        s.fresh = false;
        DrawInput(v);
    }
    return handled;
}

const char* KeyboardLabel(const Viewer& v) {
    return IsOn(v.settings.showKeyboard) ? "[ Hide Keyboard ]" : "[ Show Keyboard ]";
}

void OpenInputWindow(Viewer& v, const char* caption, int width, int left) {
    const ScreenGeometry& g = v.view.geometry;
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(caption, width, 7, FrameStyle::Single);
    w.centred = false;
    w.left = left + g.centreCol;
    w.top = 3 + g.centreRow;
    OpenWindow(v);
    DrawSeparatorAt(v, 4);
    DrawCentredLineAt(v, 5, KeyboardLabel(v));
}

namespace {

// Draws the dialog and the keyboard; returns the dialog's own rectangle.
ClickRect DrawDialog(Viewer& v, const InputDialog& d) {
    // The window must be drawn first: WindowRect reads its place, the keyboard's cell is counted
    // from that, and the hook draws at that cell.
    d.draw(v);
    ClickRect r = WindowRect(v);
    v.dialog.keyboardCol = r.left + d.keyboardDx;
    v.dialog.keyboardRow = r.top + d.keyboardDy;
    v.dialog.keyboardColours = d.keyboardColours;
    v.dialog.keyboardLabelRow = 5;
    HookShowKeyboard(v);
    return r;
}

// The dialog, the keyboard and the line as they stand, after a resize.
void DrawInputDialogAgain(Viewer& v, const void* context) {
    // The context must be the InputDialog itself, since it is cast without a check.
    DrawDialog(v, *static_cast<const InputDialog*>(context));
    DrawInput(v);
}

}  // namespace

void DrawEndedInputDialog(Viewer& v, const void* dialog) {
    DrawInputDialogAgain(v, dialog);
    // Comes last because DrawInput places the cursor again.
    v.console.HideCursor();
}

bool ClickOnKeyboard(const Viewer& v) {
    // A hidden keyboard has no rectangle, so a click there counts as outside the dialog.
    if (!IsOn(v.settings.showKeyboard)) return false;
    ClickRect kb{v.dialog.keyboardCol, v.dialog.keyboardRow, 59, 10};
    return !ClickOutside(v, kb) && v.dialog.click.happened;
}

bool RunInputDialog(Viewer& v, const InputDialog& d) {
    InputState& s = v.dialog.input;
    Console& con = v.console;
    WindowOnScreen shown(v, DrawInputDialogAgain, &d, "The dialog");
    PasteIntoField paste(con);
    ClickRect window = DrawDialog(v, d);
    // Field and fresh state must be set before StartInput, which picks the buffer by the one and
    // the colour by the other.
    s.field = d.field;
    s.charClass = kClassText;
    s.fresh = true;
    StartInput(v);
    bool accepted = false;
    for (;;) {
        bool acted = false;
        if (ReadClick(v)) {
            acted = true;
            HookKeyboardClick(v);
            ClickRect label{window.left, window.top + 4, window.width, 2};
            if (LeftClickInside(v, label)) {
                // When the keyboard is now hidden, the page is copied back over its cells, which
                // also wipes the dialog; window and line are therefore drawn again, with the
                // cursor at the end of the text.
                if (!HookToggleKeyboard(v)) {
                    CopyPageToScreen(v);
                    window = DrawDialog(v, d);
                    StartInput(v);
                }
                continue;
            }
            if (ClickOutside(v, window) && !ClickOnKeyboard(v)) {
                accepted = d.outsideAccepts;
                break;
            }
            // A click the dialog does not take falls through to the key test, so a waiting key is
            // still read in this pass.
            if (d.click != nullptr && !ClickOutside(v, window) && d.click(v)) continue;
        }
        if (con.KeyWaiting()) {
            KeyWord key = con.ReadKey();
            uint8_t ch = CharCode(key);
            // Esc and Enter are tested before the dialog's own key routine, which therefore cannot
            // take them. Esc leaves accepted false.
            if (ch == 0x1B) break;
            if (ch == 0x0D) {
                accepted = !(d.emptyCancels && s.length == 0);
                break;
            }
            if (d.key != nullptr && d.key(v, key)) continue;
            s.upperCaseInput = d.upperCase;
            InputKey(v, key);
            continue;
        }
        // Waits only when this pass saw neither click nor key. A redraw may have moved the window,
        // so its rectangle is read again for the click tests.
        if (!acted && WaitIdle(v).redrawn) window = WindowRect(v);
    }
    con.HideCursor();
    return accepted;
}

}  // namespace morlanta
