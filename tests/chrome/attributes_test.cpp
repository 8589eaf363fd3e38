/*
 * Checks how palettes become screen attributes: presets are applied to a fresh settings block, the
 * attributes computed from it, and both compared with expected values. Each test builds its own
 * block, so their order does not matter.
 */
#include "chrome/attributes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "files/settings_block.h"

namespace morlanta::test {
namespace {

// Fields are compared one by one, so a field added to Attributes has to be added here too, or a
// difference in it goes unnoticed.
bool SameAttributes(const Attributes& x, const Attributes& y) {
    return x.TextAttr == y.TextAttr && x.FoundAttr == y.FoundAttr && x.StopperAttr == y.StopperAttr &&
           x.NumberAttr == y.NumberAttr && x.CommentAttr == y.CommentAttr && x.StringAttr == y.StringAttr &&
           x.SymbolAttr == y.SymbolAttr && x.PseudoAttr == y.PseudoAttr && x.BoxAttr == y.BoxAttr &&
           x.ControlAttr == y.ControlAttr && x.TopAttr == y.TopAttr && x.TopNumberAttr == y.TopNumberAttr &&
           x.TopMarkAttr == y.TopMarkAttr && x.BottomAttr == y.BottomAttr &&
           x.BottomModeAttr == y.BottomModeAttr && x.KeyAttr == y.KeyAttr;
}

TEST(Palettes, BlueIsThePaletteOfAFirstStart) {
    SettingsBlock s;
    InitialSettings(s);
    EXPECT_EQ(std::memcmp(s.palette, kPresetPalettes[kBluePreset], sizeof s.palette), 0);
    Attributes computed;
    ComputeAttributes(s, computed);
    // Ties the default member values of Attributes to the blue preset: changing one without the
    // other fails here.
    EXPECT_TRUE(SameAttributes(computed, Attributes{}));
}

TEST(Palettes, AttributesOfTheCyanPreset) {
    SettingsBlock s;
    InitialSettings(s);
    ASSERT_TRUE(ApplyPreset(s, 4));
    Attributes a;
    ComputeAttributes(s, a);
    // Background slot x 16 + foreground slot, from "3 0 B E F 8 B 1 8 A 9 B 1 8 B 6 9 1".
    Attributes expected;
    expected.TextAttr = 0x30;
    // The row's only 0 is the text foreground, so found text keeps it over the ground B: 11 x 16 +
    // 0 = 0xB0.
    expected.FoundAttr = 0xB0;
    expected.StopperAttr = 0x3E;
    expected.NumberAttr = 0x3F;
    expected.CommentAttr = 0x38;
    expected.StringAttr = 0x3B;
    expected.SymbolAttr = 0x31;
    expected.PseudoAttr = 0x38;
    expected.BoxAttr = 0x3A;
    expected.ControlAttr = 0x39;
    expected.TopAttr = 0xB1;
    expected.TopNumberAttr = 0xB8;
    expected.TopMarkAttr = 0xB1;
    expected.BottomAttr = 0xB6;
    expected.BottomModeAttr = 0xB9;
    expected.KeyAttr = 0xB1;
    EXPECT_TRUE(SameAttributes(a, expected));
}

TEST(Palettes, UnknownPresetLeavesThePalette) {
    SettingsBlock s;
    InitialSettings(s);
    // Moves away from the initial blue first, so that a refused call which fell back to the
    // default would show.
    ApplyPreset(s, 7);
    EXPECT_FALSE(ApplyPreset(s, kPresetCount));
    EXPECT_FALSE(ApplyPreset(s, -1));
    EXPECT_EQ(std::memcmp(s.palette, kPresetPalettes[7], sizeof s.palette), 0);
}

TEST(Palettes, DefaultPaletteRestoresBlueAndItsAttributes) {
    SettingsBlock s;
    InitialSettings(s);
    Attributes a;
    ApplyPreset(s, 7);
    ComputeAttributes(s, a);
    EXPECT_EQ(a.TextAttr, 0x70);
    // Has to refresh the attributes as well as the palette, as ComputeAttributes is not called
    // again before the checks.
    SetDefaultPalette(s, a);
    EXPECT_EQ(std::memcmp(s.palette, kPresetPalettes[kBluePreset], sizeof s.palette), 0);
    EXPECT_EQ(a.TextAttr, 0x1B);
    EXPECT_EQ(a.KeyAttr, 0x3E);
}

}  // namespace
}  // namespace morlanta::test
