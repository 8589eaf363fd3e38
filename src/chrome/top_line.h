// Row 0: the information line with the bookmark indicator, file name and
// size, character set, column, tab field and percentage; or, while a modifier
// is held, the line that belongs to it.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

void DrawTopLine(Viewer& v);
void DrawHexTopLine(Viewer& v);
void DrawInfoLine(Viewer& v);
void DrawHexInfoLine(Viewer& v);
void DrawPercent(Viewer& v);
void DrawClock(Viewer& v);
void DrawDate(Viewer& v);
void ClearTopLine(Viewer& v);
// The percentage the information line shows: 100 at the end of the file or
// for an empty file, else the integer part of top x 100 / size.
uint8_t CurrentPercent(const Viewer& v);
// A click on row 0 with no modifier bar shown (text view); left or right button.
void TopLineClick(Viewer& v, int col, bool rightButton);

}  // namespace morlanta
