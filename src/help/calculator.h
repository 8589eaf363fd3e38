// The Dec/Sum calculator under Shift and the PageStart tool under the right
// Alt: both work on the cell under the mouse pointer and are run by the event
// loop on every pass while their key is held (text view only).
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// One pass of the Dec/Sum tool, while Shift is held: the clock, the character
// under the pointer with its code, the number there in decimal, the sum.
void CalcUpdate(Viewer& v);
// A right (add) or left (subtract) click in the text while the Shift bar is shown.
void CalcAdd(Viewer& v);
void CalcSubtract(Viewer& v);
// Shift is up: the tool starts afresh at the next press (the sum goes).
void CalcShiftUp(Viewer& v);
// The Shift bar has just been drawn, or taken away: the digits marked in the
// text lose their mark and the tool starts afresh.
void CalcClearText(Viewer& v);
// One pass of the PageStart tool while Alt is held; acts only for the right Alt.
void PageStartUpdate(Viewer& v);
// Alt is up: the next right-Alt press draws the line anew.
void PageStartLineNotDrawn(Viewer& v);

// The number that starts at a cell of a row, read to the right: hexadecimal
// (0-9 a-f A-F, at most 8 digits) or decimal (0-9, at most 10 digits; a
// 10-digit number beyond 32 bits is read with its first 9). `cells` points
// at the cell, `room` counts the cells from it to the end of the row. False
// when the cell holds no digit of the kind.
struct NumberRead {
    uint32_t value = 0;
    int digits = 0;
};
bool ReadNumberAt(const uint8_t* cells, int room, bool hex, NumberRead& out);

}  // namespace morlanta
