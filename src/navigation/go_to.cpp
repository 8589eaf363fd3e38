// The go-to dialogs: one that tells decimal, hexadecimal and percent apart by
// a suffix, and three of a single form reached from the top line and the hex
// view. An incorrect value is said so and the dialog comes back.
#include "navigation/go_to.h"

#include <algorithm>
#include <cstdio>

#include "chrome/bars.h"
#include "navigation/go_to_parse.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

// What an offset dialog reads: the percent dialog reads no offset.
enum class Reads : uint8_t { DecimalOrHex, Decimal, Hex, Percent };

struct GoToDialog {
    InputFieldId field;
    uint8_t charClass;
    Reads reads;
    int width;
    const char* prompt;
    int backgroundCol, backgroundCells;
    uint8_t backgroundAttr;
    GoToResult (*jump)(Viewer&, const char*);
};

constexpr GoToDialog kGoToAnyDialog{kFieldGoToAny, kClassHexOrPercent, Reads::DecimalOrHex, 30,
                                    "Dec, Hex(h), %, Line L1200", 31, 18, 0x70, JumpGoToAny};
constexpr GoToDialog kGoToDecimalDialog{kFieldGoToDecimal, kClassDecimal, Reads::Decimal, 26, "Decimal offset", 31, 18,
                                        0x78, JumpGoToDecimal};
constexpr GoToDialog kGoToHexDialog{kFieldGoToHex, kClassHex, Reads::Hex, 26, "Hexadecimal offset", 31, 18, 0x70,
                                    JumpGoToHex};
constexpr GoToDialog kGoToPercentDialog{kFieldGoToPercent, kClassDecimal, Reads::Percent, 26, "Percent", 33, 14, 0x78,
                                        JumpGoToPercent};

constexpr uint8_t kShade = 0xB1;  // the field's background
constexpr char kNotCorrect[] = "  Value is not correct  ";
constexpr uint16_t kOffsetLimit = 10;  // the field's L: eleven characters

int DecimalDigits(FilePos n) {
    int digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

int HexDigits(FilePos n) {
    int digits = 1;
    for (; n >= 16; n /= 16) ++digits;
    return digits;
}

// The characters the largest offset of the file takes in the dialog: its
// digits, with the "h" of the combined dialog's hexadecimal form.
int OffsetChars(FilePos last, Reads reads) {
    switch (reads) {
        case Reads::DecimalOrHex: return std::max(DecimalDigits(last), HexDigits(last) + 1);
        case Reads::Decimal: return DecimalDigits(last);
        case Reads::Hex: return HexDigits(last);
        case Reads::Percent: break;
    }
    return 0;
}

// The laid-out dialog: an offset field takes its eleven characters, or as
// many as the file's largest offset needs (from 100,000,000,000 on); the
// window widens and the field stays in its middle.
struct GoToLayout {
    int width;
    int backgroundCol, backgroundCells;  // as laid out for 80 x 25
};

GoToLayout LayOut(Viewer& v, const GoToDialog& d) {
    InputField& f = v.dialog.fields[d.field];
    if (d.reads == Reads::Percent) return {d.width, d.backgroundCol, d.backgroundCells};
    const FilePos last = v.file.fileSize == 0 ? 0 : v.file.fileSize - 1;
    const int chars = OffsetChars(last, d.reads);
    const uint16_t limit = chars - 1 > kOffsetLimit ? static_cast<uint16_t>(chars - 1) : kOffsetLimit;
    const int cells = limit + 2;
    const int width = std::max(d.width, cells + 10);
    const int fieldCol = (80 - width) / 2 + (width - cells) / 2;
    f.limit = limit;
    f.col = fieldCol + v.view.geometry.centreCol;
    return {width, fieldCol - 3, cells + 6};
}

// Lays the dialog out (again, after a resize) and draws it.
void DrawGoToWindow(Viewer& v, const GoToDialog& d, const char* line5) {
    const GoToLayout l = LayOut(v, d);
    const ScreenGeometry& g = v.view.geometry;
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Go to Position ", l.width, 7, FrameStyle::Single);
    w.centred = false;
    w.left = (80 - l.width) / 2 + g.centreCol;
    w.top = (25 - 7) / 2 + g.centreRow;
    OpenWindow(v);
    DrawSeparatorAt(v, 4);
    DrawCentredLineAt(v, 5, line5);
    v.out.currentAttr = d.backgroundAttr;
    PutRun(v, l.backgroundCol + g.centreCol, 11 + g.centreRow, kShade, l.backgroundCells);
}

// "Only 1,234 lines": the lines a file has, said when a line past its last
// was asked for; "Value is not correct" where the number would not fit the
// window's line.
constexpr int kLinesTextChars = 40;
constexpr int kLineCells = 28;  // inside the frame of the narrowest window

const char* OnlyLines(uint64_t count, char (&out)[kLinesTextChars]) {
    char number[kGroupedChars];
    const int digits = FormatGrouped(count, number);
    const char* noun = count == 1 ? " line" : " lines";
    if (digits + 11 + 2 > kLineCells) return kNotCorrect;
    std::snprintf(out, sizeof out, " Only %s%s ", number, noun);
    return out;
}

enum class Edit { Cancelled, Entered };

Edit EditValue(Viewer& v, const GoToDialog& d) {
    Console& c = v.console;
    InputState& in = v.dialog.input;
    in.field = d.field;
    in.charClass = d.charClass;
    in.fresh = true;
    PasteIntoField paste(c);
    StartInput(v);
    for (;;) {
        bool acted = false;
        if (ReadClick(v)) {
            acted = true;
            if (ClickOutside(v, WindowRect(v))) return Edit::Cancelled;
        }
        if (c.KeyWaiting()) {
            KeyWord key = c.ReadKey();
            uint8_t ch = CharCode(key);
            if (ch == 0x1B) return Edit::Cancelled;
            if (ch == 0x0D) return in.length == 0 ? Edit::Cancelled : Edit::Entered;
            in.upperCaseInput = false;
            InputKey(v, key);
            continue;
        }
        if (!acted) WaitIdle(v);
    }
}

// The dialog as it stands after a resize: the value and its cursor while it
// is edited, the line that the value is not correct while that shows.
struct GoToShown {
    const GoToDialog& d;
    const char* line5;
    bool editing;
};

void DrawGoToAgain(Viewer& v, const void* context) {
    const GoToShown& s = *static_cast<const GoToShown*>(context);
    DrawGoToWindow(v, s.d, s.line5);
    DrawInput(v);
    if (!s.editing) v.console.HideCursor();
}

void RunGoTo(Viewer& v, const GoToDialog& d) {
    const char* text = v.dialog.fields[d.field].text;
    GoToShown shown{d, d.prompt, true};
    WindowOnScreen onScreen(v, DrawGoToAgain, &shown, "Go to");
    for (;;) {
        shown.line5 = d.prompt;
        shown.editing = true;
        DrawGoToWindow(v, d, d.prompt);
        Edit e = EditValue(v, d);
        v.console.HideCursor();
        if (e == Edit::Cancelled) {
            Redraw(v);
            v.console.WaitTicks(1);
            return;
        }
        const GoToResult result = d.jump(v, text);
        if (result == GoToResult::Jumped) return;
        if (result == GoToResult::Stopped) {
            v.console.WaitTicks(1);
            return;
        }
        char lines[kLinesTextChars];
        shown.line5 = result == GoToResult::NoSuchLine ? OnlyLines(CountedLines(v), lines) : kNotCorrect;
        shown.editing = false;
        // A count of lines showed its progress over the top line: the page
        // comes back under the dialog.
        if (result == GoToResult::NoSuchLine) {
            Redraw(v);
            DrawGoToWindow(v, d, shown.line5);
            DrawInput(v);
            v.console.HideCursor();
        } else {
            DrawCentredLineAt(v, 5, shown.line5);
        }
        WaitForKeyOrMouse(v);
    }
}

}  // namespace

void GoToPosition(Viewer& v) { RunGoTo(v, kGoToAnyDialog); }
void GoToDecimal(Viewer& v) { RunGoTo(v, kGoToDecimalDialog); }
void GoToHex(Viewer& v) { RunGoTo(v, kGoToHexDialog); }
void GoToPercent(Viewer& v) { RunGoTo(v, kGoToPercentDialog); }

}  // namespace morlanta
