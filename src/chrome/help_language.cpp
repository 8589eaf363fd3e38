// The help-language window: a centred box of 7 x 41 cells with a double
// frame, a shadow, one line of text and the buttons "  English  " and
// "  Russian  ". The gray Left and Right keys move the selection, Enter
// chooses, Esc cancels; a click (press and release on the same button)
// chooses that button.
#include "chrome/help_language.h"

#include "chrome/pointer.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr int kWidth = 41;
constexpr int kHeight = 7;
constexpr int kButtonWidth = 11;
constexpr int kButtonGap = 5;
constexpr int kButtonCount = 2;
constexpr const char* kButtonText[kButtonCount] = {"  English  ", "  Russian  "};
constexpr char kCaption[] = " Help language ";
constexpr char kLine[] = " Please choice the Help language ";

// Colours of the question boxes: brown background, yellow text, bright cyan
// border, buttons black on cyan, the selected one black on bright cyan.
constexpr uint8_t kTextAttr = 0x6E;
constexpr uint8_t kLineAttr = 0x6F;
constexpr uint8_t kBorderAttr = 0x6B;
constexpr uint8_t kButtonAttr = 0x30;
constexpr uint8_t kSelectedAttr = 0xB0;
constexpr uint8_t kButtonShadowAttr = 0x60;

constexpr KeyWord kGrayLeft = 0x4BE0, kGrayRight = 0x4DE0, kEsc = 0x011B;

struct Box {
    int left = 0;
    int top = 0;
    int buttonRow = 0;
    int buttonCol[kButtonCount] = {};
};

Box PlaceBox(const Viewer& v) {
    Box b;
    b.left = (v.view.geometry.screenCols - kWidth) / 2;
    b.top = (v.view.geometry.screenRows - kHeight) / 2;
    b.buttonRow = b.top + kHeight - 3;
    const int total = kButtonCount * kButtonWidth + (kButtonCount - 1) * kButtonGap;
    b.buttonCol[0] = b.left + (kWidth - total) / 2;
    b.buttonCol[1] = b.buttonCol[0] + kButtonWidth + kButtonGap;
    return b;
}

void DrawFrame(Viewer& v, const Box& b) {
    const int right = b.left + kWidth - 1, bottom = b.top + kHeight - 1;
    v.out.currentAttr = kTextAttr;
    for (int r = b.top; r <= bottom; ++r) PutRun(v, b.left, r, ' ', kWidth);
    v.out.currentAttr = kBorderAttr;
    PutCell(v, b.left, b.top, 0xC9);
    PutRun(v, b.left + 1, b.top, 0xCD, kWidth - 2);
    PutCell(v, right, b.top, 0xBB);
    for (int r = b.top + 1; r < bottom; ++r) {
        PutCell(v, b.left, r, 0xBA);
        PutCell(v, right, r, 0xBA);
    }
    PutCell(v, b.left, bottom, 0xC8);
    PutRun(v, b.left + 1, bottom, 0xCD, kWidth - 2);
    PutCell(v, right, bottom, 0xBC);
    v.out.currentAttr = kTextAttr;
    PutText(v, b.left + (kWidth - TextLength(kCaption)) / 2, b.top, kCaption);
    v.out.currentAttr = kLineAttr;
    PutText(v, b.left + (kWidth - TextLength(kLine)) / 2, b.top + 2, kLine);
    ShadowCells(v, b.left + 2, bottom + 1, kWidth);
    for (int r = b.top + 1; r <= bottom; ++r) ShadowCells(v, right + 1, r, 2);
}

void DrawButtons(Viewer& v, const Box& b, int selected) {
    for (int i = 0; i < kButtonCount; ++i) {
        v.out.currentAttr = i == selected ? kSelectedAttr : kButtonAttr;
        PutText(v, b.buttonCol[i], b.buttonRow, kButtonText[i]);
        v.out.currentAttr = kButtonShadowAttr;
        PutCell(v, b.buttonCol[i] + kButtonWidth, b.buttonRow, 0xDC);
        PutRun(v, b.buttonCol[i] + 1, b.buttonRow + 1, 0xDF, kButtonWidth);
    }
}

// The button under a cell, or -1.
int ButtonAt(const Box& b, int col, int row) {
    if (row != b.buttonRow) return -1;
    for (int i = 0; i < kButtonCount; ++i) {
        if (col >= b.buttonCol[i] && col <= b.buttonCol[i] + kButtonWidth) return i;
    }
    return -1;
}

}  // namespace

int ChooseHelpLanguage(Viewer& v) {
    const Box b = PlaceBox(v);
    int selected = IsOn(v.settings.helpLanguage) ? kHelpEnglish : kHelpRussian;
    HidePointer(v);
    DrawFrame(v, b);
    DrawButtons(v, b, selected);
    ShowPointer(v);
    for (;;) {
        if (v.startup.mousePresent) {
            MouseState m = v.console.MouseRead();
            if (m.buttons != 0) {
                int hit = ButtonAt(b, m.col, m.row);
                if (v.console.WaitMouseRelease() && hit >= 0) return hit;
                continue;
            }
        }
        if (!v.console.KeyWaiting()) {
            v.console.IdleWait();
            continue;
        }
        KeyWord k = v.console.ReadKey();
        if (k == kEsc) return kHelpCancelled;
        if (CharCode(k) == 0x0D) return selected;
        if (k == kGrayLeft || k == kGrayRight) {
            selected = 1 - selected;
            HidePointer(v);
            DrawButtons(v, b, selected);
            ShowPointer(v);
        }
    }
}

}  // namespace morlanta
