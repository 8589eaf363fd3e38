#include "files/utf8_cells.h"

#include <utf8proc.h>

#include "files/charsets.h"
#include "platform/cell_glyph.h"
#include "platform/cp866.h"

namespace morlanta {

namespace {

const utf8proc_property_t& PropertyOf(char32_t cp) { return *utf8proc_get_property(static_cast<utf8proc_int32_t>(cp)); }

bool IsPictographic(const utf8proc_property_t& p) {
    return p.boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC || p.boundclass == UTF8PROC_BOUNDCLASS_E_ZWG;
}

// Shown as a substitute, never as itself: nothing that can reorder the row,
// hide itself or draw nothing in its cell reaches the terminal.
bool ShownAsSubstitute(const utf8proc_property_t& p, int width) {
    switch (p.category) {
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_CS:
            return true;
        default:
            return width == 0;  // a mark with no base before it, a joiner alone
    }
}

// Two code points of the classes the cluster rules never join (two
// letters of CJK, a letter and a space) break without asking the rules.
bool MayJoin(const utf8proc_property_t& before, const utf8proc_property_t& after) {
    switch (after.boundclass) {
        case UTF8PROC_BOUNDCLASS_OTHER:
        case UTF8PROC_BOUNDCLASS_CONTROL:
        case UTF8PROC_BOUNDCLASS_CR:
        case UTF8PROC_BOUNDCLASS_LF:
        case UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC:
            break;
        default:
            return true;
    }
    return before.boundclass == UTF8PROC_BOUNDCLASS_PREPEND || before.boundclass == UTF8PROC_BOUNDCLASS_ZWJ ||
           before.boundclass == UTF8PROC_BOUNDCLASS_E_ZWG;
}

TextCell Malformed() { return TextCell{kSubstituteChar, 1, 1, TextCellKind::Malformed, GlyphOfCodePoint(kMalformedGlyph, false)}; }

}  // namespace

TextCell DecodeUtf8Cell(const uint8_t* p, const uint8_t* end, bool endIsFinal) {
    char32_t cp = 0;
    const int first = DecodeUtf8CodePoint(p, end, cp);
    if (first == 0) return endIsFinal ? Malformed() : TextCell{kSubstituteChar, 0, 1, TextCellKind::Malformed, 0};
    if (first < 0) return Malformed();
    if (cp >= 0x80 && cp < 0xA0) {
        return TextCell{kFormatSubstituteChar, static_cast<uint8_t>(first), 1, TextCellKind::Control, 0};
    }
    const utf8proc_property_t& base = PropertyOf(cp);
    const int baseWidth = cp < 0x80 ? 1 : static_cast<int>(base.charwidth);
    if (cp >= 0x80 && ShownAsSubstitute(base, baseWidth)) {
        return TextCell{kFormatSubstituteChar, static_cast<uint8_t>(first), 1, TextCellKind::Format, 0};
    }
    // The code points that join it, up to the cluster's end.
    const uint8_t* q = p + first;
    int codePoints = 1;
    bool emojiPresentation = false;
    bool flag = false;
    utf8proc_int32_t state = 0;
    char32_t prev = cp;
    while (q < end && static_cast<size_t>(q - p) < kMaxClusterReach && MayJoinCluster(*q)) {
        char32_t next = 0;
        const int n = DecodeUtf8CodePoint(q, end, next);
        if (n == 0 && !endIsFinal) return TextCell{kSubstituteChar, 0, 1, TextCellKind::Plain, 0};
        if (n <= 0 || static_cast<size_t>(q + n - p) > kMaxClusterReach) break;
        const utf8proc_property_t& joining = PropertyOf(next);
        if (!MayJoin(PropertyOf(prev), joining)) break;
        if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(prev), static_cast<utf8proc_int32_t>(next), &state)) break;
        if (next == 0xFE0F) emojiPresentation = true;
        if (joining.boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) flag = true;
        prev = next;
        q += n;
        ++codePoints;
    }
    // A cluster the bytes end may go on past them.
    if (q == end && !endIsFinal && static_cast<size_t>(q - p) < kMaxClusterReach) {
        return TextCell{kSubstituteChar, 0, 1, TextCellKind::Plain, 0};
    }
    int width = baseWidth >= 2 ? 2 : 1;
    if (flag || (emojiPresentation && IsPictographic(base))) width = 2;
    const size_t length = static_cast<size_t>(q - p);
    TextCell cell;
    cell.length = static_cast<uint8_t>(length);
    cell.width = static_cast<uint8_t>(width);
    uint8_t look = static_cast<uint8_t>(cp);  // ASCII as itself, DEL too
    const bool hasLook = cp < 0x80 || CodePointToCp866(cp, look);
    cell.ch = hasLook ? look : kSubstituteChar;
    // A single code point that CP 866 holds as it is shows as its CP 866
    // character, as in the 8-bit sets; everything else as itself.
    if (codePoints == 1 && hasLook && Cp866ToUnicode(look) == cp) return cell;
    cell.glyph = GlyphOfCluster(p, length, cp, codePoints, width == 2);
    return cell;
}

int Utf8CellsOf(char32_t cp) {
    if (cp < 0x80) return 1;
    const utf8proc_property_t& p = PropertyOf(cp);
    switch (p.boundclass) {
        case UTF8PROC_BOUNDCLASS_EXTEND:
        case UTF8PROC_BOUNDCLASS_ZWJ:
        case UTF8PROC_BOUNDCLASS_SPACINGMARK:
        case UTF8PROC_BOUNDCLASS_E_MODIFIER:
            return 0;
        default:
            break;
    }
    const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
    return width >= 2 && !ShownAsSubstitute(p, width) ? 2 : 1;
}

}  // namespace morlanta
