// The palette menu and the colour dialog. Both show every highlight class
// while they run, so that each colour can be seen, and give the options back
// when they end; only the palette stays as chosen.
#include "help/colours.h"

#include <cstring>

#include "chrome/attributes.h"
#include "chrome/bars.h"
#include "chrome/top_line.h"
#include "help/colour_sample.h"
#include "ui/cell_output.h"
#include "ui/menus.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr const char* kSlotNames[kPaletteSlots] = {
    "Text Background",         "Text Foreground",         "Finding Text Background",
    "LongLine Stopper",        "Numbers",                 "Comment",
    "String",                  "Symbols",                 "PseudoGraphic",
    "BoxLine",                 "Control Symbols",         "TopString Background",
    "TopString Foreground",    "TopString Numbers",       "BottomString Background",
    "BottomString Foreground", "BottomString Mode-ID",    "FunctionKey",
};

// The list of the dialog: the names centred in 25 columns.
constexpr int kListWidth = 25;
constexpr int kListLeft = 0, kListTop = 1;

struct SlotList {
    char lines[kPaletteSlots * kListWidth];
    ListRecord record;
    SlotList() : lines(), record{kPaletteSlots, kListWidth, lines} {
        std::memset(lines, ' ', sizeof lines);
        for (int i = 0; i < kPaletteSlots; ++i) {
            const int n = static_cast<int>(std::strlen(kSlotNames[i]));
            std::memcpy(lines + i * kListWidth + (kListWidth - n) / 2, kSlotNames[i], static_cast<size_t>(n));
        }
    }
};

const ListRecord& SlotListRecord() {
    static const SlotList list;
    return list.record;
}

// The options that the menu and the dialog change while they run.
struct PreviewOptions {
    Flag highlight, hlNumbers, hlSymbols, hlStrings, hlComment, hlPseudoGraphic, hlBoxLine, hlControl;
    Flag textFilter, wrap, htmlFilter, tabulation, visibleSpaces;
    uint16_t columnOffset, leftMargin;
    uint8_t charset, tabSize;
};

PreviewOptions SavePreviewOptions(const Viewer& v) {
    const SettingsBlock& s = v.settings;
    return PreviewOptions{s.highlight,  s.hlNumbers,     s.hlSymbols,    s.hlStrings,       s.hlComment,
                          s.hlPseudoGraphic, s.hlBoxLine, s.hlControl,   s.textFilter,      s.wrap,
                          s.htmlFilter, s.tabulation,    s.visibleSpaces, v.view.columnOffset, s.leftMargin.get(),
                          s.charset,    s.tabSize};
}

void RestorePreviewOptions(Viewer& v, const PreviewOptions& p) {
    SettingsBlock& s = v.settings;
    s.highlight = p.highlight;
    s.hlNumbers = p.hlNumbers;
    s.hlSymbols = p.hlSymbols;
    s.hlStrings = p.hlStrings;
    s.hlComment = p.hlComment;
    s.hlPseudoGraphic = p.hlPseudoGraphic;
    s.hlBoxLine = p.hlBoxLine;
    s.hlControl = p.hlControl;
    s.textFilter = p.textFilter;
    s.wrap = p.wrap;
    s.htmlFilter = p.htmlFilter;
    s.tabulation = p.tabulation;
    s.visibleSpaces = p.visibleSpaces;
    v.view.columnOffset = p.columnOffset;
    s.leftMargin.set(p.leftMargin);
    s.charset = p.charset;
    s.tabSize = p.tabSize;
}

void ShowEveryClass(Viewer& v) {
    SettingsBlock& s = v.settings;
    s.highlight = s.hlNumbers = s.hlSymbols = s.hlStrings = s.hlComment = kOn;
    s.hlPseudoGraphic = s.hlBoxLine = s.hlControl = kOn;
}

// The layout of the sample page.
void SampleLayout(Viewer& v) {
    SettingsBlock& s = v.settings;
    v.view.columnOffset = 0;
    s.leftMargin.set(0);
    s.textFilter = kOff;
    s.visibleSpaces = kOff;
    s.htmlFilter = kOff;
    s.wrap = kOff;
    s.tabulation = kOn;
    s.tabSize = 27;
    s.charset = 0;
}

constexpr const char* kPaletteItems[] = {" Last    ", " Blue    ", " Blue 1  ", " Gray    ", " Gray 1  ",
                                         " Cyan    ", " Black   ", " Black 1 ", " White   "};

// After an item is applied: previewed (an arrow key or a left click) the
// page, the bars and the menu are drawn again and the menu stays.
bool RunPaletteItem(Viewer& v, int item, ItemChoice how, MenuItemCommand apply) {
    if (apply != nullptr) apply(v, item, how);
    if (!how.preview) return false;
    Redraw(v);
    DrawNormalBar(v);
    RedrawMenu(v);
    return true;
}

// Item 0 of the palette menu is the palette of before, items 1 to 8 the presets.
void ApplyPaletteItem(Viewer& v, int item, ItemChoice) {
    if (item == 0) RestoreLastPalette(v);
    else ApplyPreset(v.settings, item - 1);
    ComputeAttributes(v.settings, v.attrs);
}

// The block of the file while the sample stands in its place.
struct BlockFields {
    FilePos windowStart, nextReadPos;
    uint16_t blockLength;
    bool atEndOfFile;
};

BlockFields SaveBlockFields(const FileWindow& f) {
    return BlockFields{f.windowStart, f.nextReadPos, f.blockLength, f.atEndOfFile};
}

void PutSampleInBlock(Viewer& v) {
    FileWindow& f = v.file;
    const uint16_t n = ColourSampleLength();
    std::memcpy(f.data, ColourSampleText(), n);
    f.blockLength = n;
    f.windowStart = 0;
    f.nextReadPos = n;
    f.atEndOfFile = false;
}

// The page of the file comes back: its block is read again from topPos.
void RestoreFilePage(Viewer& v, const BlockFields& b, FilePos top) {
    FileWindow& f = v.file;
    f.windowStart = b.windowStart;
    f.nextReadPos = b.nextReadPos;
    f.blockLength = b.blockLength;
    f.atEndOfFile = b.atEndOfFile;
    v.view.topPos = top;
    MarkTopStale(v.view);
    Redraw(v);
}

void DrawColourDialog(Viewer& v) {
    ComputeAttributes(v.settings, v.attrs);
    PutSampleInBlock(v);
    ShowBlockAsPage(v);
    DrawSampleBar(v);
    DrawSampleInfoLine(v);
    SetAttribute(v, kSampleFoundCol, kSampleFoundRow, kSampleFoundCells, v.attrs.FoundAttr);
    SetAttribute(v, kSampleStopperCol, kSampleStopperRow, kSampleStopperCells, v.attrs.StopperAttr);
    v.dialog.window.frame = FrameStyle::Single;
    OpenListWindow(v, SlotListRecord(), kListLeft, kListTop, v.colours.selectedSlot);
    v.console.HideCursor();
}

enum class DialogAction { None, PrevSlot, NextSlot, Plus, Minus, Default, Last, Save, Quit };

// Keys by scan code, so that the letters act with or without Alt.
DialogAction KeyAction(KeyWord key) {
    switch (ScanCode(key)) {
        case 0x48: return DialogAction::PrevSlot;  // Up
        case 0x50: return DialogAction::NextSlot;  // Down
        case 0x4D:                                 // Right
        case 0x39:                                 // Space
        case 0x0D:                                 // = +
        case 0x4E: return DialogAction::Plus;      // gray +
        case 0x4B:                                 // Left
        case 0x0E:                                 // Backspace
        case 0x0C:                                 // -
        case 0x4A: return DialogAction::Minus;     // gray -
        case 0x20: return DialogAction::Default;   // D
        case 0x26: return DialogAction::Last;      // L
        case 0x1C:                                 // Enter
        case 0x44: return DialogAction::Save;      // F10
        case 0x01: return DialogAction::Quit;      // Esc
        default: return DialogAction::None;
    }
}

// A click (press and release on one cell): a slot of the list, the "+" and
// "-" of the sample information line, the F10 area of the sample bar, or
// anywhere else the left button lowers the colour and the right raises it.
DialogAction ClickAction(Viewer& v) {
    const MouseClick& c = v.dialog.click;
    const int slot = ListHit(v, c.col, c.row);
    if (slot >= 0) {
        v.colours.selectedSlot = slot;
        return DialogAction::None;
    }
    if (c.row == 0 && c.col >= 67 && c.col <= 69) return DialogAction::Plus;
    if (c.row == 0 && c.col >= 71 && c.col <= 73) return DialogAction::Minus;
    if (c.row == v.view.geometry.lastRow && c.col >= 69) return DialogAction::Save;
    return c.left ? DialogAction::Minus : DialogAction::Plus;
}

void StepColour(Viewer& v, int step) {
    uint8_t& colour = v.settings.palette[v.colours.selectedSlot];
    colour = static_cast<uint8_t>((colour + step) & 0x0F);
}

// The sample page and the slot list drawn again after a resize.
void DrawColourDialogAgain(Viewer& v, const void*) { DrawColourDialog(v); }

// Runs the dialog; true when it is left with saving.
bool RunColourDialog(Viewer& v) {
    int& slot = v.colours.selectedSlot;
    if (slot < 0 || slot >= kPaletteSlots) slot = 0;
    WindowOnScreen shown(v, DrawColourDialogAgain, nullptr, "The colour editor");
    for (;;) {
        DrawColourDialog(v);
        bool changed = false;
        while (!changed) {
            DialogAction action = DialogAction::None;
            bool acted = false;
            if (ReadClick(v)) {
                acted = true;
                const int before = slot;
                action = ClickAction(v);
                changed = slot != before;
            } else if (v.console.KeyWaiting()) {
                acted = true;
                action = KeyAction(v.console.ReadKey());
            }
            switch (action) {
                case DialogAction::None: break;
                case DialogAction::PrevSlot: slot = slot == 0 ? kPaletteSlots - 1 : slot - 1; break;
                case DialogAction::NextSlot: slot = slot + 1 >= kPaletteSlots ? 0 : slot + 1; break;
                case DialogAction::Plus: StepColour(v, 1); break;
                case DialogAction::Minus: StepColour(v, -1); break;
                case DialogAction::Default: SetDefaultPalette(v.settings, v.attrs); break;
                case DialogAction::Last: RestoreLastPalette(v); break;
                case DialogAction::Save: return true;
                case DialogAction::Quit: return false;
            }
            if (action != DialogAction::None) changed = true;
            if (!acted) WaitIdle(v);
        }
    }
}

}  // namespace

void SaveLastPalette(Viewer& v) {
    std::memcpy(v.colours.lastPalette, v.settings.palette, sizeof v.colours.lastPalette);
}

void RestoreLastPalette(Viewer& v) {
    std::memcpy(v.settings.palette, v.colours.lastPalette, sizeof v.settings.palette);
    ComputeAttributes(v.settings, v.attrs);
}

void PaletteMenu(Viewer& v, MenuItemCommand apply) {
    Menu& m = StartMenu(v, MenuKind::Palette, 2, false, nullptr, 1, 1);
    m.runItem = RunPaletteItem;
    for (const char* text : kPaletteItems) AddItem(m, text);
    StartOn(m, 0);
    RunMenu(v, apply);
}

void ChoosePalette(Viewer& v) {
    SaveLastPalette(v);
    const PreviewOptions saved = SavePreviewOptions(v);
    ShowEveryClass(v);
    Redraw(v);
    DrawNormalBar(v);
    PaletteMenu(v, ApplyPaletteItem);
    RestorePreviewOptions(v, saved);
    ComputeAttributes(v.settings, v.attrs);
    Redraw(v);
    DrawNormalBar(v);
}

void EditColours(Viewer& v) {
    if (v.view.fullScreen) return;
    const FilePos top = v.view.topPos;
    const BlockFields block = SaveBlockFields(v.file);
    SaveLastPalette(v);
    const PreviewOptions saved = SavePreviewOptions(v);
    ShowEveryClass(v);
    SampleLayout(v);
    const bool keep = RunColourDialog(v);
    if (!keep) RestoreLastPalette(v);
    RestorePreviewOptions(v, saved);
    ComputeAttributes(v.settings, v.attrs);
    RestoreFilePage(v, block, top);
    if (!keep) DrawNormalBar(v);
}

}  // namespace morlanta
