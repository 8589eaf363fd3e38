// What a screen cell shows beyond its CP 866 character: a character of a
// UTF-8 text that CP 866 has no glyph for, drawn as itself. A cell's `glyph`
// is 0 for every cell the CP 866 character alone shows (all the cells of the
// 8-bit sets and of the viewer's own windows); otherwise it holds a code
// point, or the index of a grapheme cluster (a base with its combining marks,
// an emoji sequence joined by ZWJ, a flag), and says whether the character
// takes two cells. The second cell of a wide character is a continuation:
// it shows nothing of its own.
//
// The clusters live in one table for the whole run, shared by the page
// buffers, screen memory and the terminal's renderer, so that a cell stays
// eight bytes and a cell copied anywhere means the same. A cluster is put in
// once and keeps its index; the table never allocates. When it is full, a
// new cluster shows as its first code point alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morlanta {

constexpr uint32_t kGlyphValueMask = 0x1FFFFF;     // the code point, or the cluster's index
constexpr uint32_t kGlyphCluster = 1u << 21;       // the value is a cluster's index
constexpr uint32_t kGlyphWide = 1u << 22;          // the character takes this cell and the next
constexpr uint32_t kGlyphContinuation = 1u << 23;  // the second cell of the wide character before it

// The longest cluster kept whole, in bytes (a family of four with skin tones
// takes 41); a longer one shows as its first kMaxClusterBytes bytes, cut at
// a code point.
constexpr size_t kMaxClusterBytes = 48;
constexpr size_t kClusterCapacity = 8192;

inline bool GlyphIsWide(uint32_t glyph) { return (glyph & kGlyphWide) != 0; }
inline bool GlyphContinues(uint32_t glyph) { return (glyph & kGlyphContinuation) != 0; }
inline bool GlyphIsCluster(uint32_t glyph) { return (glyph & kGlyphCluster) != 0; }

// The glyph of one code point.
inline uint32_t GlyphOfCodePoint(char32_t cp, bool wide) {
    return (static_cast<uint32_t>(cp) & kGlyphValueMask) | (wide ? kGlyphWide : 0u);
}
// The glyph of the UTF-8 bytes of a cluster of `codePoints` code points
// (`first` the first of them): one code point is its own glyph; more are put
// in the cluster table (at most kMaxClusterBytes of their bytes).
uint32_t GlyphOfCluster(const uint8_t* utf8, size_t length, char32_t first, int codePoints, bool wide);
// Appends the UTF-8 bytes a glyph (not 0, not a continuation) draws.
void AppendGlyphUtf8(uint32_t glyph, std::string& out);
// The bytes of a cluster glyph in the table (empty for any other glyph).
std::string_view ClusterBytes(uint32_t glyph);
// How many clusters the table holds.
size_t ClustersKept();

}  // namespace morlanta
