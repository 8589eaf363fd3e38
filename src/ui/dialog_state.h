// The shared state of windows, input lines and menus: the description of the
// last window drawn, the button state, the last mouse click, the input fields
// with their buffers, the active input line, and the last DOS error report.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "ui/keyboard_hook.h"

namespace morlanta {

enum class FrameStyle : uint8_t { Single, Double };

// A row of push buttons: the texts stand one after the other in `texts`,
// each exactly its width long, with no terminator between them.
constexpr int kMaxButtons = 4;
struct ButtonRow {
    uint8_t count;
    uint8_t gap;  // blank columns between buttons
    uint8_t widths[kMaxButtons];
    const char* texts;
};

// Where the buttons of the last window stand.
struct ButtonLayout {
    int count = 0;
    int gap = 0;
    int widths[kMaxButtons] = {};
    int total = 0;
    int row = 0;
    int start[kMaxButtons] = {};
};

// The last window drawn. DrawCentredLine, DrawSeparator, the buttons and the
// click tests read it.
struct WindowSpec {
    int left = 0, top = 0;
    int width = 0, height = 0;
    bool centred = false;
    bool useDefaultScheme = false;
    uint8_t scheme = 1;
    FrameStyle frame = FrameStyle::Single;  // shared with the list window and the menus
    bool hasCaption = false;
    const char* caption = nullptr;
    int captionShift = 0;
    bool shadow = false;
    bool hasButtons = false;
    const ButtonRow* buttons = nullptr;
    int lineRow = 0;
    const char* lineText = nullptr;
};

// The seven attributes made from a colour scheme when a window opens.
struct WindowColours {
    uint8_t text = 0x70;
    uint8_t line = 0x70;
    uint8_t border = 0x7F;
    uint8_t buttonShadow = 0x70;
    uint8_t button = 0x30;
    uint8_t selected = 0xB0;
    uint8_t pushed = 0xB5;
};

struct MouseClick {
    bool happened = false;
    bool left = false;
    bool right = false;
    int col = 0, row = 0;
    uint8_t buttons = 0;
};

// A rectangle for the click tests; the bounds are inclusive on the right and
// at the bottom (the shadow's first column and row count as inside).
struct ClickRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// A list of fixed-width lines with a selection bar.
struct ListRecord {
    uint8_t rows;
    uint8_t width;
    const char* lines;  // rows x width characters, no terminators
};
struct ListWindow {
    const ListRecord* list = nullptr;
    int frameLeft = 0, frameTop = 0;
    int selected = 0;
    int titleShift = 0;
};
constexpr uint8_t kListTextAttr = 0x70;
constexpr uint8_t kListTitleAttr = 0x71;
constexpr uint8_t kListBorderAttr = 0x7F;
constexpr uint8_t kListBarAttr = 0x31;

// The input fields of the program, in the order of their table. The first
// eight are laid out for 80 x 25 and moved by the centre offset.
enum InputFieldId : uint8_t {
    kFieldSearch,
    kFieldFileToOpen,
    kFieldOpenInPath,
    kFieldOpenInTitle,
    kFieldGoToAny,
    kFieldGoToPercent,
    kFieldGoToDecimal,
    kFieldGoToHex,
    kFieldFavoriteDescription,
    kFieldFavoritePath,
    kFieldFilter,  // placed by the filter's dialog
    kInputFieldCount
};
constexpr int kCentredInputFields = 8;

struct InputField {
    uint8_t freshAttr = 0x31;
    uint8_t editAttr = 0x30;
    int col = 0, row = 0;
    uint16_t limit = 0;         // L: drawn L + 2 cells wide
    char* text = nullptr;       // NUL-terminated, room for L + 2 bytes (the search line L + 1)
    Le16* lengthWord = nullptr; // kept equal to the text's length
};

// Which characters an input line accepts.
enum CharClass : uint8_t {
    kClassText = 0,      // all but 00h-1Fh and FFh
    kClassDecimal = 1,   // 0-9
    kClassHex = 2,       // 0-9 a-f A-F
    kClassHexOrPercent = 3,  // as hex, and H h %, and L l of a line number
    kClassAny = 4,       // all but 00h
};

struct InputState {
    InputFieldId field = kFieldSearch;
    uint16_t cursor = 0;
    uint16_t length = 0;
    bool fresh = false;
    bool upperCaseInput = false;
    uint8_t charClass = kClassText;
};

// The last failed DOS call: its extended error code and the text for it.
struct DosErrorReport {
    uint16_t code = 0;
    const char* text = nullptr;
};

struct Viewer;

// Draws one open window again, centred on the screen as it is now.
using WindowDrawing = void (*)(Viewer& v, const void* context);

// What the window on top works with: its description, colours, buttons, list
// and input line, and where its on-screen keyboard stands. DialogState holds
// the record of the window on top; a window drawn again under another gets
// back the record it had when the other one opened.
struct WindowRecord {
    WindowSpec window;
    WindowColours colours;
    ButtonLayout layout;
    uint8_t selectedButton = 0;
    uint8_t pressedButton = 0xFF;
    ListWindow listWindow;
    InputState input;
    // Where the on-screen keyboard of the current input dialog stands, its
    // colour set (1 or 2) and the dialog row of its Show/Hide label.
    int keyboardCol = 10, keyboardRow = 11;
    uint8_t keyboardColours = 1;
    int keyboardLabelRow = 5;
};

// The cells a window wrote since it was drawn whole, inclusive bounds;
// empty while right < left.
struct WindowExtent {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};

// The windows standing on the screen, lowest first (ui/open_windows.h).
constexpr int kMaxOpenWindows = 8;
struct OpenWindowEntry {
    WindowDrawing draw = nullptr;
    const void* context = nullptr;
    WindowRecord record;  // taken when a window opened over this one
    const char* name = nullptr;  // what the notice of a window too large names
    WindowExtent extent;
    bool tooLarge = false;  // it does not fit the screen: only the notice stands
    int needCols = 0, needRows = 0;  // the size it said it needs (0: its extent)
};
struct OpenWindows {
    OpenWindowEntry entries[kMaxOpenWindows];
    int count = 0;
    int coveredBelow = 0;  // the entries under this one are covered by the view
    int drawing = -1;      // the entry drawn again after a resize, -1 for the top one
    int viewDrawing = 0;   // the view is being drawn under the windows
};

// The record of the window on top (its fields are the record's), and what
// all windows share.
struct DialogState : WindowRecord {
    DialogState();
    DialogState(const DialogState&) = delete;
    DialogState& operator=(const DialogState&) = delete;

    MouseClick click;

    InputField fields[kInputFieldCount];

    // Buffers of the fields whose text does not live in the settings block.
    char fileToOpen[66] = {};
    char openInPath[82] = {};   // an item's 81 path bytes and a NUL
    char openInTitle[54] = {};  // an item's first 51 title bytes, room for 53 and a NUL
    // The offset fields grow to the 19 digits of the largest offset.
    char goToAny[21] = {};
    char goToPercent[6] = {};
    char goToDecimal[21] = {};
    char goToHex[21] = {};
    char favoriteDescription[62] = {};
    char favoritePath[72] = {};
    char filterText[58] = {};
    Le16 fieldLengths[kInputFieldCount] = {};

    KeyboardHook keyboard;

    DosErrorReport dosError;

    OpenWindows openWindows;
};

}  // namespace morlanta
