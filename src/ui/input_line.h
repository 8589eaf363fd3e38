// The one-row input line: its fields, editing keys, character classes, the
// pre-filled "fresh" state in which the first character replaces the text,
// and the loop shared by the file, favourites and Open In dialogs.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "ui/dialog_state.h"

namespace morlanta {

struct Viewer;

// Binds the fields to their buffers and places the first eight at their
// 80 x 25 cells moved by the centre offset. Safe to run again.
void PlaceInputFields(Viewer& v);

// True when the character class accepts the character.
bool CharClassAccepts(uint8_t charClass, uint8_t ch);

// Takes the active field's text (emptied when it has no NUL in its first L
// bytes), sets length and cursor, draws the line. True when the text was kept.
bool StartInput(Viewer& v);
// Applies one key to the active line and redraws it; false when refused.
bool InputKey(Viewer& v, KeyWord key);
// Draws the active line and places the hardware cursor.
void DrawInput(Viewer& v);

// While an input field is open the console takes what the terminal pastes
// as characters for it; closed (on every way out of the loop) it drops them.
class PasteIntoField {
public:
    explicit PasteIntoField(Console& c) : c_(c) { c_.AcceptPaste(true); }
    ~PasteIntoField() { c_.AcceptPaste(false); }
    PasteIntoField(const PasteIntoField&) = delete;
    PasteIntoField& operator=(const PasteIntoField&) = delete;

private:
    Console& c_;
};

// One dialog of the shared loop.
struct InputDialog {
    InputFieldId field;
    bool upperCase;       // upper-case what is typed
    bool emptyCancels;    // Enter on an empty text cancels
    bool outsideAccepts;  // a click outside the window accepts (else cancels)
    int keyboardDx, keyboardDy;    // the on-screen keyboard's cell from the window's top left
    void (*draw)(Viewer&);         // draws the dialog window with its label
    uint8_t keyboardColours = 1;   // the on-screen keyboard's colour set, 1 or 2
    bool (*key)(Viewer&, KeyWord) = nullptr;  // takes a key of the dialog's own first (true: taken)
    bool (*click)(Viewer&) = nullptr;  // takes a click inside the window first (true: taken)
};
// Runs the dialog until Enter, Esc or a click outside; true when accepted.
// The cursor is hidden at the end; the caller redraws the view.
bool RunInputDialog(Viewer& v, const InputDialog& d);
// Draws the dialog (an InputDialog) as RunInputDialog left it, its line
// without the cursor: a window the caller opens over it after the dialog
// ended (a warning about what was typed) stands for it with this routine.
void DrawEndedInputDialog(Viewer& v, const void* dialog);

// The label of the on-screen keyboard for the dialog's label row.
const char* KeyboardLabel(const Viewer& v);
// The window of a one-line input dialog: 7 rows of the given width in a
// single frame with its caption, at column left and row 3 of the 80 x 25
// layout (moved by the centre offset), a separator at window row 4 and the
// keyboard's label at row 5.
void OpenInputWindow(Viewer& v, const char* caption, int width, int left);
// True when the last click fell on the shown keyboard's rectangle (its last
// column and row included): such a click is not a click outside the dialog.
bool ClickOnKeyboard(const Viewer& v);

}  // namespace morlanta
