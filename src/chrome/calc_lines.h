// The two lines the calculator tools put on row 0 while a modifier is held:
// the Dec/Sum line under Shift and the PageStart line under the right Alt,
// with the state of both tools. The tools themselves (help/calculator) fill
// the fields of the lines on every pass of the event loop; the top line and
// the bars draw the empty lines when they choose them.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// The Dec/Sum tool. All zero is its state when Shift goes down or comes up.
struct DecSumState {
    int pointerCol = 0, pointerRow = 0;  // the pointer's cell at the last pass
    bool pointerKnown = false;           // a pass has noted the pointer's cell
    uint8_t lastChar = 0;                // the character shown last
    char digits[11] = {};                // the digits read, NUL-terminated
    int digitCount = 0;
    int digitCol = 0, digitRow = 0;      // where the digits start on the screen
    uint32_t calcValue = 0;
    uint32_t calcSum = 0;
    uint32_t sumShown = 0;
    bool calcOverflow = false;
    bool overflowShown = false;
    bool valueShown = false;  // a value stands in the value field and its digits are marked
    bool charShown = false;   // the character fields show a character
    bool lineJustDrawn = false;
};

// The PageStart tool.
struct PageStartState {
    FilePos shownPos = kNoPos;  // the offset under the pointer shown last
    bool drawn = false;         // the line stands on row 0
    bool fromTopLine = false;   // drawn by the Alt top line, not yet by the tool
};

struct CalcState {
    DecSumState decSum;
    PageStartState pageStart;
};

// Dec/Sum line fields.
constexpr int kDecValueCol = 6;
constexpr int kDecSumCol = 27;
constexpr int kDecFieldCells = 13;
constexpr int kDecCharCol = 43;
constexpr int kDecCodeHexCol = 53;
constexpr int kDecCodeDecCol = 62;  // three cells, right-aligned
// PageStart line fields.
constexpr int kPageStartTopCol = 12;
constexpr int kPageStartDecCol = 33;
constexpr int kPageStartHexCol = 54;
// The cells of the PageStart and Dec fields up to the bar after them.
constexpr int kPageStartFieldCells = 14;

// True while the running sum is 0: the Dec/Sum line is drawn only then, so
// that a redraw while Shift is still held keeps a sum on the screen.
bool CalcSumIsZero(const Viewer& v);
// Row 0 blanked, the Dec/Sum template; notes that the line was just drawn.
void DrawDecSumLine(Viewer& v);
// The PageStart line as the Alt top line draws it: the template with the
// page start and the date; the tool fills in the offset at its next pass.
void DrawPageStartLine(Viewer& v);
// The same line with empty offset fields, as the tool draws it anew.
void DrawPageStartTemplate(Viewer& v);

}  // namespace morlanta
