// The Dec/Sum calculator and the PageStart tool. Both read the cell under
// the mouse pointer from the page buffers (the characters and the file
// position of every cell of the text area) and write only the fields of
// their line on row 0 that changed since the last pass.
#include "help/calculator.h"

#include "chrome/attributes.h"
#include "chrome/calc_lines.h"
#include "chrome/pointer.h"
#include "chrome/top_line.h"
#include "ui/cell_output.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

bool IsDecimalDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(uint8_t c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The page cell shown at a screen cell, or -1 outside the text area.
int PageCellAt(const Viewer& v, int col, int row) {
    const int r = row - TextAreaStartRow(v.view);
    const int cols = v.view.geometry.screenCols;
    if (r < 0 || col < 0 || col >= cols) return -1;
    const int cell = r * cols + col;
    return cell < v.view.page.textCells ? cell : -1;
}

MouseState Pointer(Viewer& v) {
    return v.startup.mousePresent ? v.console.MouseRead() : MouseState{};
}

void BlankField(Viewer& v, int col, int cells) {
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, col, 0, ' ', cells);
}

void PutGrouped(Viewer& v, int col, uint64_t value, uint8_t attr) {
    char text[kGroupedChars];
    FormatGrouped(value, text);
    v.out.currentAttr = attr;
    PutText(v, col, 0, text);
}

// The digits of the number shown get their page colours back.
void UnmarkDigits(Viewer& v) {
    DecSumState& d = v.calc.decSum;
    for (int i = 0; i < d.digitCount; ++i) {
        const int cell = PageCellAt(v, d.digitCol + i, d.digitRow);
        if (cell >= 0) SetAttribute(v, d.digitCol + i, d.digitRow, 1, v.view.page.pageAttrs[cell]);
    }
    d.digitCount = 0;
}

void BlankCharFields(Viewer& v) {
    BlankField(v, kDecCharCol, 1);
    BlankField(v, kDecCodeHexCol, 2);
    BlankField(v, kDecCodeDecCol, 3);
    v.calc.decSum.charShown = false;
}

// The pointer left the text for row 0 or the bar: everything goes, the sum too.
void LeaveText(Viewer& v) {
    BlankCharFields(v);
    BlankField(v, kDecValueCol, kDecFieldCells);
    UnmarkDigits(v);
    v.calc.decSum = DecSumState{};
    DrawDecSumLine(v);
}

// The character under the pointer and its code in hexadecimal and decimal.
void ShowChar(Viewer& v, uint8_t ch) {
    DecSumState& d = v.calc.decSum;
    if (ch == d.lastChar && d.charShown && !d.lineJustDrawn) return;
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutCell(v, kDecCharCol, 0, ch);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutHex8(v, kDecCodeHexCol, 0, ch);
    char code[4] = {};
    SetOutBuffer(v, code, 3);
    OutDecimal8(v, ch);
    const int len = v.out.buffer.written;
    BlankField(v, kDecCodeDecCol, 3 - len);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutChars(v, kDecCodeDecCol + 3 - len, 0, code, len);
    d.lastChar = ch;
    d.charShown = true;
}

// The number that starts under the pointer, in decimal, its digits marked in the text.
void ShowValue(Viewer& v, int col, int row, int cell) {
    DecSumState& d = v.calc.decSum;
    UnmarkDigits(v);
    BlankField(v, kDecValueCol, kDecFieldCells);
    d.valueShown = false;
    NumberRead n;
    const bool hex = !v.events.rightShiftHeld;
    if (!ReadNumberAt(&v.view.page.pageChars[cell], v.view.geometry.screenCols - col, hex, n)) return;
    d.calcValue = n.value;
    for (int i = 0; i < n.digits; ++i) d.digits[i] = static_cast<char>(v.view.page.pageChars[cell + i]);
    d.digits[n.digits] = 0;
    d.digitCount = n.digits;
    d.digitCol = col;
    d.digitRow = row;
    d.valueShown = true;
    PutGrouped(v, kDecValueCol, n.value, v.attrs.TopNumberAttr);
    SetBackground(v, col, row, n.digits, v.settings.palette[kFindingTextBackground]);
    v.console.HideCursor();
}

// The sum, in the mark colour after an operation that carried out of 32 bits.
// It is written again when the carry mark changes too, so that the colour
// never tells of an operation that is no longer the last one.
void ShowSum(Viewer& v) {
    DecSumState& d = v.calc.decSum;
    if (d.lineJustDrawn) return;
    if (d.calcSum == d.sumShown && d.calcOverflow == d.overflowShown) return;
    BlankField(v, kDecSumCol, kDecFieldCells);
    PutGrouped(v, kDecSumCol, d.calcSum, d.calcOverflow ? v.attrs.TopMarkAttr : v.attrs.TopNumberAttr);
    d.sumShown = d.calcSum;
    d.overflowShown = d.calcOverflow;
}

FilePos PositionUnderPointer(Viewer& v) {
    const MouseState m = Pointer(v);
    if (m.row == 0 || m.row >= v.view.geometry.lastRow) return kNoPos;
    const int cell = PageCellAt(v, m.col, m.row);
    return cell < 0 ? kNoPos : v.view.page.cellPos[cell];
}

void ShowOffset(Viewer& v, FilePos pos) {
    HidePointer(v);
    BlankField(v, kPageStartDecCol, kPageStartFieldCells);
    char text[kGroupedChars];
    FormatGroupedToFit(pos, kPageStartFieldCells, text);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutText(v, kPageStartDecCol, 0, text);
    BlankField(v, kPageStartHexCol, 13);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    if (pos <= 0xFF) PutHex8(v, kPageStartHexCol, 0, static_cast<uint8_t>(pos));
    else if (pos <= 0xFFFF) PutHex16(v, kPageStartHexCol, 0, static_cast<uint16_t>(pos));
    else PutHexWide(v, kPageStartHexCol, 0, pos, 8);
    ShowPointer(v);
}

}  // namespace

bool ReadNumberAt(const uint8_t* cells, int room, bool hex, NumberRead& out) {
    const int most = hex ? 8 : 10;
    char digits[11];
    int n = 0;
    while (n < room && n < most && (hex ? IsHexDigit(cells[n]) : IsDecimalDigit(cells[n]))) {
        digits[n] = static_cast<char>(cells[n]);
        ++n;
    }
    if (n == 0) return false;
    digits[n] = 0;
    uint32_t value = 0;
    bool ok = hex ? ParseHex(digits, value) : ParseDecimal(digits, value);
    if (!ok && !hex && n == 10) {
        n = 9;
        digits[n] = 0;
        ok = ParseDecimal(digits, value);
    }
    if (!ok) return false;
    out.value = value;
    out.digits = n;
    return true;
}

void CalcUpdate(Viewer& v) {
    DrawClock(v);
    if (v.view.fullScreen) return;
    DecSumState& d = v.calc.decSum;
    const MouseState m = Pointer(v);
    if (m.row == 0 || m.row >= v.view.geometry.lastRow) {
        if (d.charShown) LeaveText(v);
        return;
    }
    const int cell = PageCellAt(v, m.col, m.row);
    if (cell < 0 || v.view.page.cellPos[cell] == kNoPos) {
        if (d.charShown) BlankCharFields(v);
        return;
    }
    HidePointer(v);
    ShowChar(v, v.view.page.pageChars[cell]);
    const bool moved = !d.pointerKnown || m.col != d.pointerCol || m.row != d.pointerRow;
    if (moved || !d.valueShown) ShowValue(v, m.col, m.row, cell);
    d.pointerCol = m.col;
    d.pointerRow = m.row;
    d.pointerKnown = true;
    ShowSum(v);
    ShowPointer(v);
    d.lineJustDrawn = false;
}

void CalcAdd(Viewer& v) {
    DecSumState& d = v.calc.decSum;
    if (!d.valueShown) {
        d.calcOverflow = false;
        return;
    }
    const uint64_t sum = static_cast<uint64_t>(d.calcSum) + d.calcValue;
    d.calcOverflow = sum > 0xFFFFFFFFu;
    d.calcSum = static_cast<uint32_t>(sum);
}

void CalcSubtract(Viewer& v) {
    DecSumState& d = v.calc.decSum;
    if (!d.valueShown) {
        d.calcOverflow = false;
        return;
    }
    d.calcOverflow = d.calcValue > d.calcSum;
    d.calcSum -= d.calcValue;
}

void CalcShiftUp(Viewer& v) {
    v.calc.decSum = DecSumState{};
}

void CalcClearText(Viewer& v) {
    UnmarkDigits(v);
    v.calc.decSum = DecSumState{};
}

void PageStartUpdate(Viewer& v) {
    if (!RightAltDown(v.console) || v.view.fullScreen) return;
    PageStartState& p = v.calc.pageStart;
    const FilePos pos = PositionUnderPointer(v);
    if (pos != kNoPos) {
        if (pos != p.shownPos || p.fromTopLine || !p.drawn) {
            DrawPageStartTemplate(v);
            ShowOffset(v, pos);
        }
    } else if (p.shownPos != kNoPos || !p.drawn) {
        DrawPageStartTemplate(v);
    }
    p.shownPos = pos;
    p.drawn = true;
    p.fromTopLine = false;
}

void PageStartLineNotDrawn(Viewer& v) {
    v.calc.pageStart = PageStartState{};
}

}  // namespace morlanta
