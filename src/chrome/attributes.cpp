// Derives every attribute of the view, the top line and the bars from the palette.
#include "chrome/attributes.h"

#include "files/settings_block.h"

namespace morlanta {

namespace {
uint8_t Pair(const SettingsBlock& s, PaletteSlot background, PaletteSlot foreground) {
    return static_cast<uint8_t>(((s.palette[background] & 0x0F) << 4) | (s.palette[foreground] & 0x0F));
}
}  // namespace

void ComputeAttributes(const SettingsBlock& s, Attributes& a) {
    a.TextAttr = Pair(s, kTextBackground, kTextForeground);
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
    a.KeyAttr = Pair(s, kBottomBackground, kFunctionKey);
}

}  // namespace morlanta
