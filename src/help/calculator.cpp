#include "help/calculator.h"

#include "viewer.h"

namespace morlanta {

void CalcAdd(Viewer&) {}

void CalcSubtract(Viewer&) {}

void CalcShowUnderPointer(Viewer&) {}

void CalcShiftUp(Viewer&) {}

void CalcClearText(Viewer&) {}

bool CalcSumIsZero(Viewer&) {
    return true;
}

void DrawDecSumLine(Viewer&) {}

void PageStartLinePass(Viewer&) {}

void PageStartLineNotDrawn(Viewer&) {}

void DrawPageStartLine(Viewer&) {}

}  // namespace morlanta
