// The one-byte mark-up of the help pages: "!" and "#" place the output at the
// first or the second column, "$" moves both columns one row down, and seven
// bytes switch the colour. Every other byte is a character shown.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// The cells a page may write: its rectangle on the screen and the column of
// "#" (the column of "!" is the rectangle's left edge). Cells outside the
// rectangle are not written, whatever the text says.
struct HelpArea {
    int left = 0, top = 0;
    int width = 0, height = 0;
    int secondCol = 0;
};

// The attribute a page starts with: black on cyan.
constexpr uint8_t kHelpTextAttr = 0x30;

// The attribute a mark-up byte switches to, or 0 when the byte is none of them.
uint8_t HelpMarkupAttr(char c);

// Interprets a NUL-terminated page text into the area. Both column positions
// start on the area's top row; the output starts at the first column.
void DrawHelpText(Viewer& v, const char* text, const HelpArea& area);

}  // namespace morlanta
