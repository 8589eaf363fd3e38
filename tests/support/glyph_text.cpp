#include "support/glyph_text.h"

#include <cstdint>

namespace morlanta::test {

namespace {

// Decodes one character strictly, apart from the viewer's own decoder: a
// stray continuation byte (a raw C1 control such as 9Bh among them), a cut
// sequence or an overlong form gives false.
bool NextChar(std::string_view s, size_t& pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    size_t extra = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        least = 0x10000;
    } else {
        return false;
    }
    cp = lead & (0x3F >> extra);
    if (pos + extra >= s.size()) return false;
    for (size_t i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3F);
    }
    pos += extra + 1;
    return cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Unicode's format characters (general category Cf) and the two separators
// that break a line.
bool FormatCharacter(char32_t cp) {
    const struct {
        char32_t first, last;
    } kRanges[] = {
        {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
        {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},
        {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x1D173, 0x1D17A},
        {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const auto& r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

}  // namespace

bool OnlyGlyphs(std::string_view text, bool lineEnds) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        if (!NextChar(text, pos, cp)) return false;
        if (lineEnds && (cp == '\r' || cp == '\n')) continue;
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || FormatCharacter(cp)) return false;
    }
    return true;
}

}  // namespace morlanta::test
