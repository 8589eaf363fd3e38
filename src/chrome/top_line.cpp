#include "chrome/top_line.h"

#include "viewer.h"

namespace morlanta {

void DrawTopLine(Viewer&) {}

void DrawHexTopLine(Viewer&) {}

void DrawInfoLine(Viewer&) {}

void DrawHexInfoLine(Viewer&) {}

void DrawPercent(Viewer&) {}

void DrawClock(Viewer&) {}

void DrawDate(Viewer&) {}

void ClearTopLine(Viewer&) {}

uint8_t CurrentPercent(const Viewer&) {
    return 0;
}

void TopLineClick(Viewer&, int, bool) {}

}  // namespace morlanta
