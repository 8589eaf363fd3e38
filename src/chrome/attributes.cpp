// Derives every attribute of the view, the top line and the bars from the palette.
#include "chrome/attributes.h"

#include <cstring>

#include "files/settings_block.h"

namespace morlanta {

// The preset rows and the PaletteSlot enum are both written out for 18 colours, so a different
// slot count has to stop the build here.
static_assert(kPaletteSlots == 18);

// Columns follow PaletteSlot and rows follow the names in PresetName, with Blue at kBluePreset, so
// reordering one means reordering the other. In the Blue row slots 0 and 1 hold 1 and B, which
// gives TextAttr 0x1B.
const uint8_t kPresetPalettes[kPresetCount][18] = {
    {0x1, 0xB, 0x0, 0xE, 0xF, 0x7, 0x3, 0x3, 0x9, 0x2, 0xD, 0x3, 0x0, 0x1, 0x3, 0x0, 0x1, 0xE},  // Blue
    {0x1, 0x3, 0x0, 0x2, 0x7, 0x7, 0x2, 0x3, 0x9, 0x2, 0xD, 0x3, 0x0, 0x1, 0x3, 0x0, 0x1, 0xB},  // Blue 1
    {0x8, 0x7, 0x6, 0xE, 0x3, 0x2, 0x3, 0x3, 0x3, 0xF, 0x1, 0x7, 0x0, 0x1, 0x7, 0x0, 0x1, 0xE},  // Gray
    {0x8, 0x3, 0x1, 0x2, 0x7, 0x2, 0x7, 0x3, 0x3, 0x7, 0x9, 0x3, 0x0, 0x1, 0x3, 0x0, 0x1, 0x1},  // Gray 1
    {0x3, 0x0, 0xB, 0xE, 0xF, 0x8, 0xB, 0x1, 0x8, 0xA, 0x9, 0xB, 0x1, 0x8, 0xB, 0x6, 0x9, 0x1},  // Cyan
    {0x0, 0x7, 0xF, 0xF, 0xF, 0x7, 0x7, 0x7, 0x8, 0x8, 0x7, 0x7, 0x0, 0x8, 0x7, 0x0, 0x8, 0xF},  // Black
    {0x0, 0x7, 0x4, 0x2, 0x2, 0x6, 0x3, 0x3, 0x8, 0x3, 0x8, 0x7, 0x0, 0x8, 0x7, 0x0, 0x8, 0xF},  // Black 1
    {0x7, 0x0, 0x8, 0xF, 0xF, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x8, 0x7, 0xF, 0x8, 0x7, 0x7, 0xF},  // White
};

const char* PresetName(int preset) {
    static const char* const names[kPresetCount] = {"Blue", "Blue 1", "Gray", "Gray 1",
                                                    "Cyan", "Black", "Black 1", "White"};
    // An index out of range gives an empty string, not null.
    return preset >= 0 && preset < kPresetCount ? names[preset] : "";
}

bool ApplyPreset(SettingsBlock& s, int preset) {
    if (preset < 0 || preset >= kPresetCount) return false;
    // Only the palette changes here; the derived attributes stay stale until ComputeAttributes
    // runs.
    std::memcpy(s.palette, kPresetPalettes[preset], sizeof s.palette);
    return true;
}

void SetDefaultPalette(SettingsBlock& s, Attributes& a) {
    ApplyPreset(s, kBluePreset);
    ComputeAttributes(s, a);
}

namespace {
// Packs the background into the high four bits and the foreground into the low four. The masks
// keep stray upper bits of one slot out of the other half: background 3 with foreground 0 gives
// 0x30.
uint8_t Pair(const SettingsBlock& s, PaletteSlot background, PaletteSlot foreground) {
    return static_cast<uint8_t>(((s.palette[background] & 0x0F) << 4) | (s.palette[foreground] & 0x0F));
}
}  // namespace

void ComputeAttributes(const SettingsBlock& s, Attributes& a) {
    a.TextAttr = Pair(s, kTextBackground, kTextForeground);
    // A finding keeps the text foreground and changes only the background, 0x0B in Blue.
    a.FoundAttr = Pair(s, kFindingTextBackground, kTextForeground);
    a.StopperAttr = Pair(s, kTextBackground, kLongLineStopper);
    a.NumberAttr = Pair(s, kTextBackground, kNumbers);
    a.CommentAttr = Pair(s, kTextBackground, kComment);
    a.StringAttr = Pair(s, kTextBackground, kString);
    a.SymbolAttr = Pair(s, kTextBackground, kSymbols);
    a.PseudoAttr = Pair(s, kTextBackground, kPseudoGraphic);
    a.BoxAttr = Pair(s, kTextBackground, kBoxLine);
    a.ControlAttr = Pair(s, kTextBackground, kControlSymbols);
    a.TopAttr = Pair(s, kTopBackground, kTopForeground);
    a.TopNumberAttr = Pair(s, kTopBackground, kTopNumbers);
    a.TopMarkAttr = Pair(s, kTopBackground, kFunctionKey);
    a.BottomAttr = Pair(s, kBottomBackground, kBottomForeground);
    a.BottomModeAttr = Pair(s, kBottomBackground, kBottomModeId);
    // Shares the kFunctionKey slot with TopMarkAttr, so changing that colour recolours both the
    // key names and the top line's marks.
    a.KeyAttr = Pair(s, kBottomBackground, kFunctionKey);
}

}  // namespace morlanta
