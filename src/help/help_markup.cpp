// The interpreter of the help pages' mark-up.
#include "help/help_markup.h"

#include "ui/cell_output.h"
#include "viewer.h"

namespace morlanta {

uint8_t HelpMarkupAttr(char c) {
    switch (c) {
        case '~': return 0x3E;  // yellow
        case '^': return 0x30;  // black
        case '&': return 0x3F;  // white
        case '*': return 0x38;  // dark grey
        case '{': return 0x3A;  // light green
        case '@': return 0x31;  // blue
        case '`': return 0x3B;  // light cyan
        default: return 0;
    }
}

void DrawHelpText(Viewer& v, const char* text, const HelpArea& area) {
    // The two column positions share their row; "$" moves only them, so
    // output continues on the old row until the next "!" or "#".
    int lineRow = area.top;
    int col = area.left;
    int row = area.top;
    uint8_t attr = kHelpTextAttr;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '$') {
            ++lineRow;
        } else if (c == '!') {
            col = area.left;
            row = lineRow;
        } else if (c == '#') {
            col = area.secondCol;
            row = lineRow;
        } else if (uint8_t a = HelpMarkupAttr(c); a != 0) {
            attr = a;
        } else {
            if (col >= area.left && col < area.left + area.width && row >= area.top && row < area.top + area.height) {
                v.out.currentAttr = attr;
                PutCell(v, col, row, static_cast<uint8_t>(c));
            }
            ++col;
        }
    }
}

}  // namespace morlanta
