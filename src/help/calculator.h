// The Dec/Sum calculator line under Shift and the PageStart line under the right Alt.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

void CalcAdd(Viewer& v);
void CalcSubtract(Viewer& v);
// Shift held: show the value under the pointer.
void CalcShowUnderPointer(Viewer& v);
// Shift released.
void CalcShiftUp(Viewer& v);
void CalcClearText(Viewer& v);
// True while the running sum is 0 (the Dec/Sum line is drawn only then).
bool CalcSumIsZero(Viewer& v);
void DrawDecSumLine(Viewer& v);
void PageStartLinePass(Viewer& v);
void PageStartLineNotDrawn(Viewer& v);
void DrawPageStartLine(Viewer& v);

}  // namespace morlanta
