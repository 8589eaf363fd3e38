// The empty Dec/Sum and PageStart lines of row 0.
#include "chrome/calc_lines.h"

#include "chrome/pointer.h"
#include "chrome/top_line.h"
#include "ui/cell_output.h"
#include "viewer.h"

namespace morlanta {

namespace {

// CP 866: DEh the right half block, B3h the thin vertical line.
constexpr char kDecSumTemplate[] =
    " Dec:               \xDE Sum:               \xDE   ascii \xB3    hex \xB3     dec\xDE          ";
constexpr char kPageStartTemplate[] =
    " PageStart:               \xDE Dec:               \xDE Hex:              \xDE            ";
static_assert(sizeof(kDecSumTemplate) - 1 == 80 && sizeof(kPageStartTemplate) - 1 == 80);

void DrawTemplate(Viewer& v, const char* text) {
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, 0, 0, ' ', v.console.ScreenCols());
    PutText(v, 0, 0, text);
}

}  // namespace

bool CalcSumIsZero(const Viewer& v) {
    return v.calc.decSum.calcSum == 0;
}

void DrawDecSumLine(Viewer& v) {
    HidePointer(v);
    DrawTemplate(v, kDecSumTemplate);
    ShowPointer(v);
    DecSumState& d = v.calc.decSum;
    d.lineJustDrawn = true;
    // The template blanked the fields: the next pass fills them again.
    d.charShown = false;
    d.valueShown = false;
}

void DrawPageStartTemplate(Viewer& v) {
    HidePointer(v);
    DrawTemplate(v, kPageStartTemplate);
    v.out.currentAttr = v.attrs.TopAttr;
    PutRun(v, kPageStartTopCol, 0, ' ', kPageStartFieldCells);
    char text[kGroupedChars];
    FormatGroupedToFit(v.view.topPos, kPageStartFieldCells, text);
    v.out.currentAttr = v.attrs.TopNumberAttr;
    PutText(v, kPageStartTopCol, 0, text);
    DrawDate(v);
    ShowPointer(v);
}

void DrawPageStartLine(Viewer& v) {
    DrawPageStartTemplate(v);
    PageStartState& p = v.calc.pageStart;
    p.drawn = true;
    p.fromTopLine = true;
    p.shownPos = kNoPos;
}

}  // namespace morlanta
