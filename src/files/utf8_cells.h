// The characters of a UTF-8 text as they stand on the screen: a grapheme
// cluster at a time (a base with its combining marks, an emoji sequence
// joined by ZWJ or with a skin tone, a flag), the cells it takes (one, or
// two for the East Asian wide and fullwidth characters and the emoji in
// emoji presentation), and the glyph its first cell holds. The widths, the
// cluster boundaries and the categories are utf8proc's (the Unicode version
// it was built with; README), not tables of this program's own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morlanta {

// How a character of the text is shown.
enum class TextCellKind : uint8_t {
    Plain,      // as itself
    Malformed,  // a byte outside any valid sequence: a substitute drawn distinctly
    Format,     // a format character (the bidirectional controls among them), a separator of
                // lines or paragraphs, an unassigned code point or a mark with no base: a visible substitute
    Control,    // a C1 control: hidden by the text filter as the control bytes are, else a substitute
};

// The substitutes, each drawn in the reverse of its colours: U+FFFD for a
// malformed byte, the middle dot (CP 866 FAh) for a character that would
// reorder or hide the text.
constexpr char32_t kMalformedGlyph = 0xFFFD;
constexpr uint8_t kFormatSubstituteChar = 0xFA;

struct TextCell {
    uint8_t ch = 0;       // its CP 866 look (highlighting's class, the places that must be CP 866), or the substitute
    uint8_t length = 0;   // bytes of the text it takes; 0: it may go on past the bytes given
    uint8_t width = 1;    // cells: 1 or 2
    TextCellKind kind = TextCellKind::Plain;
    uint32_t glyph = 0;   // the cell's glyph (platform/cell_glyph); 0 where `ch` shows it exactly
};

// The longest run of bytes taken as one cluster; what follows is a cluster
// of its own (a text of nothing but combining marks stays in bounds).
constexpr size_t kMaxClusterReach = 64;

// The character at p (p < end). `endIsFinal`: the bytes end where the text
// does, so a character they cut is malformed and a cluster they end is
// whole; otherwise such a character has length 0 (read it again with what
// follows).
TextCell DecodeUtf8Cell(const uint8_t* p, const uint8_t* end, bool endIsFinal);

// The cells a code point adds where it is read on its own, as the count of
// columns over a cut line does: 0 for one that joins the cluster before it,
// 2 for a wide one, else 1.
int Utf8CellsOf(char32_t cp);

// A lead byte that may begin a code point that joins the cluster before it
// (the combining marks, ZWJ, the variation selectors, the skin tones, ...):
// a byte for which this is false ends the cluster before it.
inline bool MayJoinCluster(uint8_t b) {
    // The two-byte forms with marks: U+0300-U+036F (CC, CD), U+0483-U+0489
    // (D2), Hebrew, Arabic, Syriac and on (D6-DF); every longer form.
    return b == 0xCC || b == 0xCD || b == 0xD2 || (b >= 0xD6 && b <= 0xDF) || b >= 0xE0;
}

}  // namespace morlanta
