// The cluster table: open addressing over a fixed array, the bytes of each
// cluster in a fixed slot. Put in once, a cluster keeps its index for the run.
#include "platform/cell_glyph.h"

#include <cstring>

#include "platform/cp866.h"

namespace morlanta {

namespace {

constexpr size_t kSlots = kClusterCapacity * 2;  // a power of two, half full at most

struct ClusterTable {
    uint8_t bytes[kClusterCapacity][kMaxClusterBytes];
    uint8_t length[kClusterCapacity];
    uint16_t slot[kSlots];  // index + 1 of the cluster there; 0: empty
    size_t count = 0;
};

ClusterTable& Table() {
    static ClusterTable table{};
    return table;
}

uint32_t HashOf(const uint8_t* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// The length of the longest start of the bytes that ends on a code point's
// end and is at most kMaxClusterBytes long.
size_t KeptLength(const uint8_t* p, size_t n) {
    if (n <= kMaxClusterBytes) return n;
    size_t at = kMaxClusterBytes;
    while (at > 0 && (p[at] & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

uint32_t GlyphOfCluster(const uint8_t* utf8, size_t length, char32_t first, int codePoints, bool wide) {
    const uint32_t wideBit = wide ? kGlyphWide : 0u;
    if (codePoints <= 1 || length == 0) return GlyphOfCodePoint(first, wide);
    ClusterTable& t = Table();
    const size_t n = KeptLength(utf8, length);
    size_t s = HashOf(utf8, n) & (kSlots - 1);
    for (;; s = (s + 1) & (kSlots - 1)) {
        const uint16_t held = t.slot[s];
        if (held == 0) break;
        const size_t i = held - 1u;
        if (t.length[i] == n && std::memcmp(t.bytes[i], utf8, n) == 0) {
            return static_cast<uint32_t>(i) | kGlyphCluster | wideBit;
        }
    }
    if (t.count == kClusterCapacity) return GlyphOfCodePoint(first, wide);
    const size_t i = t.count++;
    std::memcpy(t.bytes[i], utf8, n);
    t.length[i] = static_cast<uint8_t>(n);
    t.slot[s] = static_cast<uint16_t>(i + 1);
    return static_cast<uint32_t>(i) | kGlyphCluster | wideBit;
}

std::string_view ClusterBytes(uint32_t glyph) {
    if (!GlyphIsCluster(glyph)) return {};
    const size_t i = glyph & kGlyphValueMask;
    const ClusterTable& t = Table();
    if (i >= t.count) return {};
    return std::string_view(reinterpret_cast<const char*>(t.bytes[i]), t.length[i]);
}

void AppendGlyphUtf8(uint32_t glyph, std::string& out) {
    if (GlyphIsCluster(glyph)) {
        out += ClusterBytes(glyph);
        return;
    }
    AppendUtf8(out, static_cast<char32_t>(glyph & kGlyphValueMask));
}

size_t ClustersKept() { return Table().count; }

}  // namespace morlanta
