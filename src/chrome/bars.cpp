// The bottom key bars. Each bar is an 80-character text whose key names are
// recoloured after it is written and whose indicators are written over four
// cells each; the bars of the text view follow the full-screen rules and the
// modifier that is still held when they are drawn.
#include "chrome/bars.h"

#include <algorithm>

#include "chrome/bookmark_lines.h"
#include "chrome/calc_lines.h"
#include "chrome/pointer.h"
#include "chrome/top_line.h"
#include "viewer.h"

namespace morlanta {

namespace {

struct KeyCell {
    int col;
    int width;
};

struct Indicator {
    int col;
    Flag (*flag)(const Viewer&);
};

struct BarSpec {
    const char* text;
    const KeyCell* keys;
    int keyCount;
    const Indicator* indicators;
    int indicatorCount;
};

constexpr int kBarLength = 80;
constexpr int kIndicatorWidth = 4;

constexpr char kNormalText[] =
    "F1 Help  F2 Wrap      F3 Next  F4 Hex   F5 GoTo  F7 Search  F8 CharSet  F10 Exit";
constexpr char kAltText[] =
    "F2 TxtFilter      F4 Hilight      F5 Color  F6 OpenIn  F7 WordWrap      F9 Remot";
constexpr char kCtrlText[] =
    " F2 HtmlFilter      F4 Tabulat      F5 Palet  F6 Setting  F7 Search  F8 CharSet ";
constexpr char kShiftText[] =
    "F1 Nmb     F2 Sym     F3 Str     F4 Com     F5 Graph     F6 Line     F7 Ctr     ";
constexpr char kHexText[] =
    "F1 Help                        F4 Text  F5 GoTo             F8 CharSet  F10 Exit";
constexpr char kFavoritesText[] =
    "F1 Help  F4 EditPath  F5 EditIdent  Ins AddCurr  Del Remove  Entr Open  Esc Exit";
constexpr char kBlankText[] =
    "                                                                                ";
static_assert(sizeof(kNormalText) - 1 == kBarLength && sizeof(kAltText) - 1 == kBarLength &&
              sizeof(kCtrlText) - 1 == kBarLength && sizeof(kShiftText) - 1 == kBarLength &&
              sizeof(kHexText) - 1 == kBarLength && sizeof(kFavoritesText) - 1 == kBarLength &&
              sizeof(kBlankText) - 1 == kBarLength);

constexpr KeyCell kNormalKeys[] = {{0, 2}, {9, 2}, {22, 2}, {31, 2}, {40, 2}, {49, 2}, {60, 2}, {72, 3}};
constexpr KeyCell kAltKeys[] = {{0, 2}, {18, 2}, {34, 2}, {44, 2}, {55, 2}, {72, 2}};
constexpr KeyCell kCtrlKeys[] = {{1, 2}, {20, 2}, {36, 2}, {46, 2}, {58, 2}, {69, 2}};
constexpr KeyCell kShiftKeys[] = {{0, 2}, {11, 2}, {22, 2}, {33, 2}, {44, 2}, {57, 2}, {69, 2}};
constexpr KeyCell kFavoritesKeys[] = {{0, 2}, {9, 2}, {22, 2}, {36, 3}, {49, 3}, {61, 4}, {72, 3}};

constexpr Indicator kNormalIndicators[] = {
    {16, [](const Viewer& v) { return v.settings.wrap; }},
};
constexpr Indicator kAltIndicators[] = {
    {12, [](const Viewer& v) { return v.settings.textFilter; }},
    {28, [](const Viewer& v) { return v.settings.highlight; }},
    {66, [](const Viewer& v) { return v.settings.wordWrap; }},
    {81, [](const Viewer& v) { return v.view.remote; }},
};
constexpr Indicator kCtrlIndicators[] = {
    {14, [](const Viewer& v) { return v.settings.htmlFilter; }},
    {30, [](const Viewer& v) { return v.settings.tabulation; }},
};
constexpr Indicator kShiftIndicators[] = {
    {6, [](const Viewer& v) { return v.settings.hlNumbers; }},
    {17, [](const Viewer& v) { return v.settings.hlSymbols; }},
    {28, [](const Viewer& v) { return v.settings.hlStrings; }},
    {39, [](const Viewer& v) { return v.settings.hlComment; }},
    {52, [](const Viewer& v) { return v.settings.hlPseudoGraphic; }},
    {64, [](const Viewer& v) { return v.settings.hlBoxLine; }},
    {75, [](const Viewer& v) { return v.settings.hlControl; }},
};

template <size_t K, size_t I>
constexpr BarSpec Bar(const char* text, const KeyCell (&keys)[K], const Indicator (&inds)[I]) {
    return BarSpec{text, keys, static_cast<int>(K), inds, static_cast<int>(I)};
}
template <size_t K>
constexpr BarSpec Bar(const char* text, const KeyCell (&keys)[K]) {
    return BarSpec{text, keys, static_cast<int>(K), nullptr, 0};
}

constexpr BarSpec kNormalBar = Bar(kNormalText, kNormalKeys, kNormalIndicators);
constexpr BarSpec kAltBar = Bar(kAltText, kAltKeys, kAltIndicators);
constexpr BarSpec kCtrlBar = Bar(kCtrlText, kCtrlKeys, kCtrlIndicators);
constexpr BarSpec kShiftBar = Bar(kShiftText, kShiftKeys, kShiftIndicators);
constexpr BarSpec kHexBar = Bar(kHexText, kNormalKeys);
constexpr BarSpec kFavoritesBar = Bar(kFavoritesText, kFavoritesKeys);
constexpr BarSpec kBlankBar{kBlankText, nullptr, 0, nullptr, 0};

// The last cell an item of the bar takes: its key, its name and its
// indicator, up to the next item's key; -1 for an item of blanks only.
int ItemEnd(const BarSpec& bar, int item) {
    const int from = bar.keys[item].col;
    const int to = item + 1 < bar.keyCount ? bar.keys[item + 1].col : kBarLength + kIndicatorWidth;
    int end = -1;
    for (int c = from; c < to && c < kBarLength; ++c)
        if (bar.text[c] != ' ') end = c;
    for (int i = 0; i < bar.indicatorCount; ++i) {
        const int col = bar.indicators[i].col;
        if (col >= from && col < to) end = std::max(end, col + kIndicatorWidth - 1);
    }
    return end;
}

// The cells of the bar drawn on a screen of `cols` columns: the whole row
// from 80 columns (the Remote indicator only where it fits), else up to the
// first item that does not fit whole.
int ShownCells(const BarSpec& bar, int cols) {
    if (cols >= kBarLength) return cols;
    for (int i = 0; i < bar.keyCount; ++i)
        if (ItemEnd(bar, i) >= cols) return bar.keys[i].col;
    return cols;
}

// Steps 2 to 7 of drawing a bar: the row, the text, the key names, the
// indicators, each item whole or left out. In full-screen mode only the 80
// cells of the text are written.
void PaintBar(Viewer& v, const BarSpec& bar, bool clearRow) {
    const int row = v.view.geometry.lastRow;
    const int cols = v.console.ScreenCols();
    const int shown = ShownCells(bar, cols);
    HidePointer(v);
    v.out.currentAttr = v.attrs.BottomAttr;
    if (clearRow) PutRun(v, 0, row, ' ', cols);
    PutChars(v, 0, row, bar.text, std::min(kBarLength, shown));
    PutRun(v, shown, row, ' ', kBarLength - shown);
    for (int i = 0; i < bar.keyCount; ++i) {
        if (bar.keys[i].col >= shown) break;
        SetAttribute(v, bar.keys[i].col, row, bar.keys[i].width, v.attrs.KeyAttr);
    }
    v.out.currentAttr = v.attrs.BottomModeAttr;
    for (int i = 0; i < bar.indicatorCount; ++i) {
        const Indicator& ind = bar.indicators[i];
        // An indicator that does not fit on the row (Remote on a narrow screen) is left out.
        if (ind.col + kIndicatorWidth > std::min(cols, shown)) continue;
        PutText(v, ind.col, row, IsOn(ind.flag(v)) ? " ON " : " OFF");
    }
    ShowPointer(v);
}

const BarSpec& SpecOf(BarKind kind) {
    switch (kind) {
        case BarKind::Alt: return kAltBar;
        case BarKind::Ctrl: return kCtrlBar;
        case BarKind::Shift: return kShiftBar;
        case BarKind::Hex: return kHexBar;
        case BarKind::Favorites: return kFavoritesBar;
        case BarKind::Normal: break;
    }
    return kNormalBar;
}

// The top line under the Alt bar: the PageStart line while the right Alt is
// held, else the Toggle Bookmark line.
void DrawAltTopLine(Viewer& v) {
    if (RightAltDown(v.console)) DrawPageStartLine(v);
    else DrawToggleBookmarkLine(v);
}

void DrawCtrlTopLine(Viewer& v) {
    if (!RightCtrlDown(v.console)) DrawGoToBookmarkLine(v);
}

void DrawShiftTopLine(Viewer& v) {
    if (CalcSumIsZero(v)) DrawDecSumLine(v);
}

}  // namespace

bool BarCellShown(const Viewer& v, BarKind kind, int col) {
    return col < ShownCells(SpecOf(kind), v.console.ScreenCols());
}

void DrawNormalBar(Viewer& v) {
    if (v.view.fullScreen) return;
    PaintBar(v, kNormalBar, !v.view.fullScreen);
    DrawTopLine(v);
}

void DrawAltBar(Viewer& v) {
    if (v.view.fullScreen || !AltDown(v.console)) return;
    PaintBar(v, kAltBar, !v.view.fullScreen);
    DrawAltTopLine(v);
}

void DrawCtrlBar(Viewer& v) {
    if (!CtrlDown(v.console)) return;
    if (v.view.fullScreen) {
        DrawPercent(v);
        return;
    }
    PaintBar(v, kCtrlBar, !v.view.fullScreen);
    DrawCtrlTopLine(v);
}

void DrawShiftBar(Viewer& v) {
    if (v.view.fullScreen || !ShiftDown(v.console)) return;
    PaintBar(v, kShiftBar, !v.view.fullScreen);
    DrawShiftTopLine(v);
}

void DrawHexBar(Viewer& v) {
    PaintBar(v, kHexBar, !v.view.fullScreen);
    DrawHexTopLine(v);
}

void DrawFavoritesBar(Viewer& v) {
    PaintBar(v, kFavoritesBar, !v.view.fullScreen);
}

void DrawBlankBar(Viewer& v, BlankTop top) {
    PaintBar(v, kBlankBar, !v.view.fullScreen);
    switch (top) {
        case BlankTop::Blank:
            v.out.currentAttr = v.attrs.TopAttr;
            PutRun(v, 0, 0, ' ', v.console.ScreenCols());
            break;
        case BlankTop::Alt:
            // In the hex view the right Alt leaves row 0 as it is.
            if (!RightAltDown(v.console)) DrawToggleBookmarkLine(v);
            break;
        case BlankTop::Ctrl:
            DrawCtrlTopLine(v);
            break;
    }
}

void DrawSampleBar(Viewer& v) {
    PaintBar(v, kNormalBar, true);
}

}  // namespace morlanta
