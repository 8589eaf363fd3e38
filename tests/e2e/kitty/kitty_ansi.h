// kitty's `get-text --ansi` output read back as cells with their colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morlanta::test {

// A colour as kitty reports it: 24-bit RGB, or an indexed colour (kIndexed
// bit set, the index below it), or kDefaultColour.
inline constexpr uint32_t kDefaultColour = 0xFFFFFFFFu;
inline constexpr uint32_t kIndexed = 0x1000000u;

struct ColouredCell {
    std::string glyph;  // one character, UTF-8
    uint32_t fg = kDefaultColour;
    uint32_t bg = kDefaultColour;
};

// One row per line of the text; SGR colour settings are followed (24-bit in
// either ':' or ';' form, 256-colour indexes, resets), other sequences skipped.
std::vector<std::vector<ColouredCell>> ParseAnsiScreen(const std::string& text);

}  // namespace morlanta::test
