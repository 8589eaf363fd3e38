// The screen attributes derived from the 18 colours of the palette:
// background slot x 16 + foreground slot, recomputed after every change.
#pragma once

#include <cstdint>

namespace morlanta {

struct SettingsBlock;

enum PaletteSlot : uint8_t {
    kTextBackground = 0,
    kTextForeground,
    kFindingTextBackground,
    kLongLineStopper,
    kNumbers,
    kComment,
    kString,
    kSymbols,
    kPseudoGraphic,
    kBoxLine,
    kControlSymbols,
    kTopBackground,
    kTopForeground,
    kTopNumbers,
    kBottomBackground,
    kBottomForeground,
    kBottomModeId,
    kFunctionKey,
};

struct Attributes {
    uint8_t TextAttr = 0x1B;
    uint8_t FoundAttr = 0x0B;
    uint8_t StopperAttr = 0x1E;
    uint8_t NumberAttr = 0x1F;
    uint8_t CommentAttr = 0x17;
    uint8_t StringAttr = 0x13;
    uint8_t SymbolAttr = 0x13;
    uint8_t PseudoAttr = 0x19;
    uint8_t BoxAttr = 0x12;
    uint8_t ControlAttr = 0x1D;
    uint8_t TopAttr = 0x30;
    uint8_t TopNumberAttr = 0x31;
    uint8_t TopMarkAttr = 0x3E;  // bookmark indicator: TopString Background / FunctionKey
    uint8_t BottomAttr = 0x30;
    uint8_t BottomModeAttr = 0x31;
    uint8_t KeyAttr = 0x3E;
};

void ComputeAttributes(const SettingsBlock& s, Attributes& a);

// The eight preset palettes, in the order of the palette menu: Blue, Blue 1,
// Gray, Gray 1, Cyan, Black, Black 1, White. Blue is the default.
constexpr int kPresetCount = 8;
constexpr int kBluePreset = 0;
extern const uint8_t kPresetPalettes[kPresetCount][18];
// Copies one preset over the palette of the settings block; false for an
// unknown preset, which leaves the palette as it is.
bool ApplyPreset(SettingsBlock& s, int preset);
// The Blue values, then the derived attributes.
void SetDefaultPalette(SettingsBlock& s, Attributes& a);

}  // namespace morlanta
