#include "ui/open_windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

WindowRecord& TopRecord(DialogState& d) { return d; }

constexpr uint8_t kNoticeAttr = 0x07;

// The windows above those the view covers are measured as they draw.
bool Measured(const OpenWindows& open) { return open.count > open.coveredBelow && open.viewDrawing == 0; }

OpenWindowEntry& MeasuredEntry(OpenWindows& open) {
    return open.entries[open.drawing >= 0 ? open.drawing : open.count - 1];
}

const OpenWindowEntry* FirstTooLarge(const OpenWindows& open) {
    for (int i = open.coveredBelow; i < open.count; ++i)
        if (open.entries[i].tooLarge) return &open.entries[i];
    return nullptr;
}

// Takes the cell into the extent; true when the extent grew.
bool Extend(WindowExtent& e, int col, int row) {
    const WindowExtent before = e;
    if (e.Empty()) {
        e = WindowExtent{col, row, col, row};
    } else {
        e.left = std::min(e.left, col);
        e.right = std::max(e.right, col);
        e.top = std::min(e.top, row);
        e.bottom = std::max(e.bottom, row);
    }
    return e.left != before.left || e.right != before.right || e.top != before.top || e.bottom != before.bottom;
}

// The least length of a screen side that holds the cells first..last that a
// window wrote on a side of `now` cells, as the window moves when the side
// grows: centred on the side (its own way, by half of what is left) or
// moved by the centre offset of the 80 x 25 layout (`layout` cells).
int NeededSide(int first, int last, int now, int layout) {
    const int width = last - first + 1;
    const auto fits = [&](int side) {
        const int byLayout = (side - layout) / 2 - (now - layout) / 2;
        const int byCentre = (side - width) / 2 - (now - width) / 2;
        for (int shift : {byLayout, byCentre})
            if (first + shift < 0 || last + shift >= side) return false;
        return true;
    };
    for (int side = now; side < kMaxScreenCols; ++side)
        if (fits(side)) return side;
    return std::max(now, width);
}

// The screen the window needs: the size it gave, else one that holds the
// cells it wrote, and at least the screen it has.
void NeededSize(const Viewer& v, const OpenWindowEntry& e, int& cols, int& rows) {
    const ScreenGeometry& g = v.view.geometry;
    cols = e.needCols > 0 ? e.needCols : NeededSide(e.extent.left, e.extent.right, g.screenCols, 80);
    rows = e.needRows > 0 ? e.needRows : NeededSide(e.extent.top, e.extent.bottom, g.screenRows, 25);
    cols = std::max(cols, g.screenCols);
    rows = std::max(rows, g.screenRows);
}

// The notice of the window that does not fit, centred, on the screen
// cleared (clear) or on its row cleared (the size it names grew).
void ShowWindowNotice(Viewer& v, const OpenWindowEntry& e, bool clear) {
    Console& c = v.console;
    int needCols = 0, needRows = 0;
    NeededSize(v, e, needCols, needRows);
    char text[96];
    const int n = WindowNoticeText(e.name, needCols, needRows, c.ScreenCols(), c.ScreenRows(), text,
                                   std::min(c.ScreenCols(), static_cast<int>(sizeof text) - 1));
    ScreenCell* cells = c.Cells();
    const int row = c.ScreenRows() / 2;
    if (clear) c.ClearScreen(kNoticeAttr);
    else std::fill_n(cells + row * c.ScreenCols(), c.ScreenCols(), ScreenCell{' ', kNoticeAttr});
    const int col = (c.ScreenCols() - n) / 2;
    for (int i = 0; i < n; ++i)
        cells[row * c.ScreenCols() + col + i] = ScreenCell{static_cast<uint8_t>(text[i]), kNoticeAttr};
    c.HideCursor();
}

void ResetMeasure(OpenWindowEntry& e) {
    e.extent = WindowExtent{};
    e.tooLarge = false;
    e.needCols = e.needRows = 0;
}

}  // namespace

WindowOnScreen::WindowOnScreen(Viewer& v, WindowDrawing draw, const void* context, const char* name) : v_(v) {
    OpenWindows& open = v.dialog.openWindows;
    // Deeper than the table holds: the window is drawn, but not again after a resize.
    if (open.count >= kMaxOpenWindows || draw == nullptr) return;
    if (open.count > 0) open.entries[open.count - 1].record = TopRecord(v.dialog);
    OpenWindowEntry& entry = open.entries[open.count];
    entry = OpenWindowEntry{};
    entry.draw = draw;
    entry.context = context;
    entry.name = name;
    ++open.count;
    entered_ = true;
}

WindowOnScreen::~WindowOnScreen() {
    if (!entered_) return;
    OpenWindows& open = v_.dialog.openWindows;
    const bool noticeShown = FirstTooLarge(open) != nullptr;
    --open.count;
    if (!noticeShown || FirstTooLarge(open) != nullptr) return;
    // The notice covered the whole screen, where the caller draws again only
    // what the window covered: the view and the windows still open come
    // back whole first, each with the record it had.
    PutViewBack(v_);
    for (int i = open.coveredBelow; i < open.count; ++i) {
        TopRecord(v_.dialog) = open.entries[i].record;
        open.drawing = i;
        open.entries[i].draw(v_, open.entries[i].context);
        open.drawing = -1;
    }
}

ViewOverWindows::ViewOverWindows(Viewer& v) : v_(v), before_(v.dialog.openWindows.coveredBelow) {
    v.dialog.openWindows.coveredBelow = v.dialog.openWindows.count;
}

ViewOverWindows::~ViewOverWindows() { v_.dialog.openWindows.coveredBelow = before_; }

ViewUnderWindows::ViewUnderWindows(Viewer& v) : v_(v) { ++v.dialog.openWindows.viewDrawing; }

ViewUnderWindows::~ViewUnderWindows() {
    OpenWindows& open = v_.dialog.openWindows;
    if (--open.viewDrawing > 0) return;
    // The view was drawn over the notice of a window too large: it stands again.
    if (const OpenWindowEntry* e = FirstTooLarge(open)) ShowWindowNotice(v_, *e, true);
}

void MeasureOpenWindowsAgain(Viewer& v) {
    OpenWindows& open = v.dialog.openWindows;
    for (int i = 0; i < open.count; ++i) ResetMeasure(open.entries[i]);
}

void DrawOpenWindows(Viewer& v) {
    OpenWindows& open = v.dialog.openWindows;
    if (open.count <= open.coveredBelow) return;
    // Each window is measured again at the new size, from the lowest up.
    MeasureOpenWindowsAgain(v);
    const WindowRecord top = TopRecord(v.dialog);
    for (int i = open.coveredBelow; i < open.count; ++i) {
        const OpenWindowEntry& e = open.entries[i];
        TopRecord(v.dialog) = i + 1 == open.count ? top : e.record;
        open.drawing = i;
        e.draw(v, e.context);
        open.drawing = -1;
    }
}

bool TakeWindowCell(Viewer& v, int col, int row) {
    OpenWindows& open = v.dialog.openWindows;
    if (!Measured(open)) return true;
    Console& c = v.console;
    const bool inside = col >= 0 && row >= 0 && col < c.ScreenCols() && row < c.ScreenRows();
    OpenWindowEntry& e = MeasuredEntry(open);
    // Row 0 and the bar's row are the view's: a window writes there the
    // hints of its keys, laid out for 80 columns, which belong to no frame
    // and are cut at the edge.
    const bool chrome = row == 0 || row == c.ScreenRows() - 1;
    const bool grew = !chrome && Extend(e.extent, col, row);
    const bool before = FirstTooLarge(open) != nullptr;
    if (!inside && !chrome) e.tooLarge = true;
    const OpenWindowEntry* tooLarge = FirstTooLarge(open);
    if (tooLarge == nullptr) return true;
    // The cells written before are cleared once; then only the size named may change.
    if (!before) ShowWindowNotice(v, *tooLarge, true);
    else if (grew && tooLarge == &e) ShowWindowNotice(v, *tooLarge, false);
    return false;
}

void WindowDoesNotFit(Viewer& v, int needCols, int needRows) {
    OpenWindows& open = v.dialog.openWindows;
    if (!Measured(open)) return;
    OpenWindowEntry& e = MeasuredEntry(open);
    e.tooLarge = true;
    e.needCols = needCols;
    e.needRows = needRows;
    ShowWindowNotice(v, *FirstTooLarge(open), true);
}

bool WindowsTooLarge(const Viewer& v) { return FirstTooLarge(v.dialog.openWindows) != nullptr; }

int WindowNoticeText(const char* name, int needCols, int needRows, int cols, int rows, char* out, int maxLength) {
    if (name == nullptr) name = "This window";
    char text[96];
    int n = std::snprintf(text, sizeof text, "%s needs %d x %d; the window is %d x %d", name, needCols, needRows,
                          cols, rows);
    if (n > maxLength) n = std::snprintf(text, sizeof text, "%s needs %d x %d", name, needCols, needRows);
    if (n > maxLength) n = std::snprintf(text, sizeof text, "Needs %dx%d", needCols, needRows);
    n = std::clamp(n, 0, maxLength);
    std::memcpy(out, text, static_cast<size_t>(n));
    return n;
}

}  // namespace morlanta
