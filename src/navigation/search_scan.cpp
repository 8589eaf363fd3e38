// The scan touches each byte of the block about twice in the common case: a
// vector comparison of the bytes at the two anchors of every place the
// pattern could stand, and the full comparison only where both anchors match.
#include "navigation/search_scan.h"

#include "files/charsets.h"
#include "navigation/search_anchor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Set wherever the compiler knows per-function target attributes, not only in builds made for
// AVX2; whether the processor has it is asked at run time. Elsewhere the name stays undefined,
// which #if reads as 0.
#define MORLANTA_AVX2 1
#endif

namespace morlanta {

namespace {

// The whole pattern at data[at]; the caller makes sure it fits.
bool MatchesAt(const SearchPattern& p, const uint8_t* data, size_t at) {
    // The file's byte goes through `key` and the pattern's character is already folded, so both
    // sides are CP 866 codes. `any` is looked at first, which lets a "?" take whatever byte stands
    // there.
    for (int j = 0; j < p.length; ++j) {
        if (!p.any[j] && p.key[data[at + static_cast<size_t>(j)]] != p.chars[j]) return false;
    }
    return true;
}

// Places [from, end) one by one, the first anchor through the table.
long FindScalar(const SearchPattern& p, const uint8_t* data, size_t from, size_t end) {
    // Needs at least one anchor, and `end` small enough that data[i + offset] and the whole
    // pattern lie in the block. Going through `key` makes this right for an anchor with any number
    // of bytes, also more than the vectors can hold.
    const size_t offset = static_cast<size_t>(p.anchors[0].offset);
    const uint8_t want = p.chars[p.anchors[0].offset];
    for (size_t i = from; i < end; ++i) {
        if (p.key[data[i + offset]] == want && MatchesAt(p, data, i)) return static_cast<long>(i);
    }
    return -1;
}

// The places of a hit mask, in order: the first that `verify` takes.
template <typename Bits, typename Verify>
long FirstMatchOf(const Verify& verify, size_t base, Bits bits) {
    // Bit n stands for the place base + n. With base 32 and bits 10100 (binary) place 34 is tried
    // first, then 36. The loop's condition also keeps zero away from the ctz builtins, whose
    // result for it is undefined.
    while (bits != 0) {
        const size_t at = base + static_cast<size_t>(sizeof(Bits) == 8 ? __builtin_ctzll(bits) : __builtin_ctz(bits));
        if (verify(at)) return static_cast<long>(at);
        // Clears the lowest set bit, the place just refused.
        bits &= bits - 1;
    }
    return -1;
}

// How the bulk comparison tells an anchor's bytes: one byte by one
// comparison; two that differ in one bit (the two cases of a letter, mostly)
// by one comparison after that bit is set; two or up to four others one
// comparison each.
enum class AnchorTest { One, OneBit, Two, Four };

// The anchor's bytes, repeated to fill four.
uint8_t AnchorByte(const SearchAnchor& a, int i) { return a.bytes[i < a.count ? i : 0]; }

AnchorTest TestFor(const SearchAnchor& a) {
    if (a.count == 1) return AnchorTest::One;
    // For "A" and "a" this is 0x41 ^ 0x61 = 0x20, a single bit, so OneBit. The CP 866 codes 0x90
    // and 0xE0 of the two cases of "Р" differ by 0x70, three bits, so Two.
    const unsigned diff = static_cast<unsigned>(a.bytes[0] ^ a.bytes[1]);
    // The count is checked as well, because the first two of three or four bytes may differ in one
    // bit too, and OneBit would then lose the others.
    if (a.count == 2 && (diff & (diff - 1)) == 0) return AnchorTest::OneBit;
    return a.count == 2 ? AnchorTest::Two : AnchorTest::Four;
}

// OneBit: the bit that is set before the comparison; none for the others.
uint8_t OneBitMask(const SearchAnchor& a) {
    // A mask of 0 leaves the bytes as they are when the vector constructors OR it in, so they need
    // no separate case for the other tests.
    if (a.count != 2 || TestFor(a) != AnchorTest::OneBit) return 0;
    return static_cast<uint8_t>(a.bytes[0] ^ a.bytes[1]);
}

#if defined(__SSE2__)
// One anchor spread over vectors: each b[i] holds one of its bytes sixteen times. In the OneBit
// case the differing bit is already set in them, so b[0] and b[1] are equal and comparing with
// b[0] is enough.
struct Sse2Anchor {
    __m128i b[4];
    __m128i bit;
    explicit Sse2Anchor(const SearchAnchor& a) {
        const uint8_t m = OneBitMask(a);
        bit = _mm_set1_epi8(static_cast<char>(m));
        for (int i = 0; i < 4; ++i) b[i] = _mm_set1_epi8(static_cast<char>(AnchorByte(a, i) | m));
    }
    template <AnchorTest T>
    __m128i Hits(const uint8_t* at) const {
        // An unaligned load, since the address is the block's start plus an anchor's offset plus
        // any place.
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if constexpr (T == AnchorTest::One) return _mm_cmpeq_epi8(c, b[0]);
        // For "A" and "a" the bit is 0x20 and b[0] holds 0x61: only 0x41 and 0x61 become 0x61 once
        // that bit is set, so no third byte gets through.
        if constexpr (T == AnchorTest::OneBit) return _mm_cmpeq_epi8(_mm_or_si128(c, bit), b[0]);
        __m128i h = _mm_or_si128(_mm_cmpeq_epi8(c, b[0]), _mm_cmpeq_epi8(c, b[1]));
        if constexpr (T == AnchorTest::Four)
            h = _mm_or_si128(h, _mm_or_si128(_mm_cmpeq_epi8(c, b[2]), _mm_cmpeq_epi8(c, b[3])));
        return h;
    }
};

// Sixteen places at a time; the places [i, end) left over are the
// caller's, in `rest`.
template <AnchorTest T1, AnchorTest T2, typename Verify>
long FindSse2(const SearchAnchor& first, const SearchAnchor& second, const uint8_t* data, size_t from, size_t end,
              const Verify& verify, size_t& rest) {
    // Each anchor is read at its own offset, so byte n of both loads belongs to the same place i +
    // n, and the AND of the two results keeps the places where both anchors hit.
    const Sse2Anchor a1(first), a2(second);
    const uint8_t* d1 = data + first.offset;
    const uint8_t* d2 = data + second.offset;
    size_t i = from;
    // Only full steps are taken, so no load goes past the anchor's byte of place end - 1. From 0
    // to 40 the steps start at 0 and 16, and `rest` becomes 32.
    for (; i + 16 <= end; i += 16) {
        const __m128i hit = _mm_and_si128(a1.Hits<T1>(d1 + i), a2.Hits<T2>(d2 + i));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (bits != 0) {
            const long at = FirstMatchOf(verify, i, bits);
            if (at >= 0) return at;
        }
    }
    // Written only when nothing was found; after a hit the caller must not use it.
    rest = i;
    return -1;
}
#endif

#if MORLANTA_AVX2
// The AVX2 twin of Sse2Anchor. Its functions carry the target attribute because the rest of the
// file may be compiled for a plainer processor, so they may run only after HasAvx2 has said yes.
struct Avx2Anchor {
    __m256i b[4];
    __m256i bit;
    __attribute__((target("avx2"))) explicit Avx2Anchor(const SearchAnchor& a) {
        const uint8_t m = OneBitMask(a);
        bit = _mm256_set1_epi8(static_cast<char>(m));
        for (int i = 0; i < 4; ++i) b[i] = _mm256_set1_epi8(static_cast<char>(AnchorByte(a, i) | m));
    }
    template <AnchorTest T>
    __attribute__((target("avx2"))) __m256i Hits(const uint8_t* at) const {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        if constexpr (T == AnchorTest::One) return _mm256_cmpeq_epi8(c, b[0]);
        if constexpr (T == AnchorTest::OneBit) return _mm256_cmpeq_epi8(_mm256_or_si256(c, bit), b[0]);
        __m256i h = _mm256_or_si256(_mm256_cmpeq_epi8(c, b[0]), _mm256_cmpeq_epi8(c, b[1]));
        if constexpr (T == AnchorTest::Four)
            h = _mm256_or_si256(h, _mm256_or_si256(_mm256_cmpeq_epi8(c, b[2]), _mm256_cmpeq_epi8(c, b[3])));
        return h;
    }
};

// Sixty-four places a step, thirty-two at a time, where the processor has
// AVX2 (asked once); the rest sixteen at a time.
template <AnchorTest T1, AnchorTest T2, typename Verify>
__attribute__((target("avx2"))) long FindAvx2(const SearchAnchor& first, const SearchAnchor& second,
                                              const uint8_t* data, size_t from, size_t end, const Verify& verify,
                                              size_t& rest) {
    const Avx2Anchor a1(first), a2(second);
    const uint8_t* d1 = data + first.offset;
    const uint8_t* d2 = data + second.offset;
    size_t i = from;
    // From 0 to 100 one step covers 0 to 63, the SSE2 loop then takes 64 to 95, and `rest` becomes
    // 96.
    for (; i + 64 <= end; i += 64) {
        const __m256i h0 = _mm256_and_si256(a1.Hits<T1>(d1 + i), a2.Hits<T2>(d2 + i));
        const __m256i h1 = _mm256_and_si256(a1.Hits<T1>(d1 + i + 32), a2.Hits<T2>(d2 + i + 32));
        const __m256i any = _mm256_or_si256(h0, h1);
        // The common case, no hit among the 64 places, is left after one test, before the masks
        // are built.
        if (_mm256_testz_si256(any, any)) continue;
        // h0 gives the low 32 bits and h1 the high ones, so bit order is place order. The casts to
        // uint32_t come before the widening: movemask returns an int, and a hit in byte 31 would
        // otherwise spread its sign over the upper half.
        const uint64_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(h0)) |
                              (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(h1))) << 32);
        const long at = FirstMatchOf(verify, i, bits);
        if (at >= 0) return at;
    }
    // `rest` is set there, which is why this function never writes it.
    return FindSse2<T1, T2>(first, second, data, i, end, verify, rest);
}

bool HasAvx2() {
    // A function's static is initialised once, so later calls only read the answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#if defined(__SSE2__)
template <AnchorTest T1, AnchorTest T2, typename Verify>
long FindVector(const SearchAnchor& a1, const SearchAnchor& a2, const uint8_t* data, size_t from, size_t end,
                const Verify& verify, size_t& rest) {
#if MORLANTA_AVX2
    if (HasAvx2()) return FindAvx2<T1, T2>(a1, a2, data, from, end, verify, rest);
#endif
    return FindSse2<T1, T2>(a1, a2, data, from, end, verify, rest);
}

// Turns the second anchor's test, known only at run time, into a template argument, as
// FindAnchored does for the first. Each pair of tests so gets its own loop with no branch on the
// kind of test inside it.
template <AnchorTest T1, typename Verify>
long FindVectorWith(AnchorTest t2, const SearchAnchor& a1, const SearchAnchor& a2, const uint8_t* data,
                    size_t from, size_t end, const Verify& verify, size_t& rest) {
    switch (t2) {
        case AnchorTest::One: return FindVector<T1, AnchorTest::One>(a1, a2, data, from, end, verify, rest);
        case AnchorTest::OneBit: return FindVector<T1, AnchorTest::OneBit>(a1, a2, data, from, end, verify, rest);
        case AnchorTest::Two: return FindVector<T1, AnchorTest::Two>(a1, a2, data, from, end, verify, rest);
        case AnchorTest::Four: break;
    }
    return FindVector<T1, AnchorTest::Four>(a1, a2, data, from, end, verify, rest);
}

// The places [from, end) where both anchors hit and `verify` takes the
// place, the anchors up to four bytes each; `rest` gets the first place the
// vectors did not reach (the caller looks at [rest, end) itself).
template <typename Verify>
long FindAnchored(const SearchAnchor& a1, const SearchAnchor& a2, const uint8_t* data, size_t from, size_t end,
                  const Verify& verify, size_t& rest) {
    // Both anchors' tests are chosen once per call, before any byte of the block is read.
    rest = from;
    const AnchorTest t2 = TestFor(a2);
    switch (TestFor(a1)) {
        case AnchorTest::One: return FindVectorWith<AnchorTest::One>(t2, a1, a2, data, from, end, verify, rest);
        case AnchorTest::OneBit: return FindVectorWith<AnchorTest::OneBit>(t2, a1, a2, data, from, end, verify, rest);
        case AnchorTest::Two: return FindVectorWith<AnchorTest::Two>(t2, a1, a2, data, from, end, verify, rest);
        case AnchorTest::Four: break;
    }
    return FindVectorWith<AnchorTest::Four>(t2, a1, a2, data, from, end, verify, rest);
}
#endif

}  // namespace

void PrepareSearchPattern(SearchPattern& p, const uint8_t* text, int length, uint8_t charset, bool matchCase,
                          bool mask) {
    // A longer text is cut, not refused: only its first kSearchMaxLength characters are searched
    // for.
    if (length > kSearchMaxLength) length = kSearchMaxLength;
    p.length = length;
    for (int b = 0; b < 256; ++b) {
        // The byte is folded by the rule of the file's own set and only then turned into CP 866,
        // so that it can be compared directly with `chars`. With matchCase it is converted without
        // folding.
        uint8_t folded = matchCase ? static_cast<uint8_t>(b) : UpperForSearch(charset, static_cast<uint8_t>(b));
        p.key[b] = ToCp866(charset, folded);
    }
    for (int j = 0; j < length; ++j) {
        // The pattern is typed in CP 866: it folds by the DOS rule.
        p.chars[j] = matchCase ? text[j] : UpperForSearch(kCharsetDos, text[j]);
        // Without `mask` a "?" is an ordinary character and is compared like the others.
        p.any[j] = mask && text[j] == '?';
    }
    // The length is checked first because an empty pattern fills no element of `any`.
    p.firstAny = length > 0 && p.any[0];
    ChooseAnchors(p, charset);
}

long FindInBlock(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    // The length check also protects the next subtraction, which is unsigned and would wrap for a
    // block shorter than the pattern.
    if (p.length == 0 || length < static_cast<size_t>(p.length)) return -1;
    // The places where the whole pattern fits in the block.
    const size_t end = length - static_cast<size_t>(p.length) + 1;
    if (from >= end) return -1;
    if (p.anchorCount == 0) return static_cast<long>(from);  // every character is "?"
    const int n1 = p.anchors[0].count, n2 = p.anchors[1].count;
    if (n1 == 0 || n2 == 0) return -1;  // a character no byte of the set compares as
#if defined(__SSE2__)
    // The vector code holds at most four bytes per anchor; one with more goes to the scalar
    // search, which asks the `key` table instead.
    if (n1 <= 4 && n2 <= 4) {
        size_t rest = from;
        const long at = FindAnchored(p.anchors[0], p.anchors[1], data, from, end,
                                     [&](size_t i) { return MatchesAt(p, data, i); }, rest);
        // The vectors have refused every place before `rest`, so the scalar search covers only the
        // tail, fewer than sixteen places.
        return at >= 0 ? at : FindScalar(p, data, rest, end);
    }
#endif
    return FindScalar(p, data, from, end);
}

// Finds a place by its two anchors alone, with no pattern to verify. The caller must see to it
// that data[i + offset] can be read for both anchors at every i below `end`.
long FindAnchorPair(const SearchAnchor& a1, const SearchAnchor& a2, const uint8_t* data, size_t from, size_t end) {
    size_t i = from;
#if defined(__SSE2__)
    if (a1.count <= 4 && a2.count <= 4) {
        // The verifier takes everything, so the lowest hit is returned at once. `i` is passed as
        // `rest` and moves up to the tail for the loop below.
        const long at = FindAnchored(a1, a2, data, from, end, [](size_t) { return true; }, i);
        if (at >= 0) return at;
    }
#endif
    const auto hits = [&](const SearchAnchor& a, uint8_t b) {
        for (int k = 0; k < a.count && k < 4; ++k) {
            if (a.bytes[k] == b) return true;
        }
        return false;
    };
    for (; i < end; ++i) {
        if (hits(a1, data[i + static_cast<size_t>(a1.offset)]) && hits(a2, data[i + static_cast<size_t>(a2.offset)]))
            return static_cast<long>(i);
    }
    return -1;
}

bool MatchesPlace(const SearchPattern& p, const uint8_t* data, size_t at) { return MatchesAt(p, data, at); }

// Builds, for two offsets, nibble tables of the bytes that at least one form takes there. The
// offsets are judged apart: one form may supply the first byte and another the second, so a place
// that passes is only a candidate. False means the forms do not fit such a filter, and `f` may
// then be half filled.
bool PrepareSetsFilter(SetsFilter& f, const SearchPattern* const* forms, int count) {
    if (count == 0 || forms[0]->anchorCount == 0) return false;
    f = SetsFilter{};
    f.offset[0] = forms[0]->anchors[0].offset;
    f.offset[1] = forms[0]->anchors[1].offset;
    for (int k = 0; k < 2; ++k) {
        const int j = f.offset[k];
        bool takes[256] = {};
        for (int i = 0; i < count; ++i) {
            const SearchPattern& p = *forms[i];
            // The offsets come from the first form's anchors, so equal lengths are what make them
            // valid positions in the others.
            if (p.length != forms[0]->length || p.utf8) return false;
            // A "?" at this offset in one form makes all 256 bytes taken; that needs sixteen high
            // nibbles, so the function ends up returning false.
            for (int b = 0; b < 256; ++b) takes[b] = takes[b] || p.any[j] || p.key[b] == p.chars[j];
        }
        int bits = 0;
        for (int h = 0; h < 16; ++h) {
            bool used = false;
            for (int l = 0; l < 16; ++l) used = used || takes[h * 16 + l];
            if (!used) continue;
            // A table entry is one byte, so at most eight different high nibbles can have a bit; a
            // ninth would be shifted out and lost.
            if (bits == 8) return false;
            // Each high nibble in use owns one bit, and a low nibble collects the bits of the high
            // ones it occurs with. For 0x41 and 0x61: high[4] = 1, high[6] = 2, low[1] = 3. Then
            // 0x61 gives 3 & 2, not zero, while 0x51 meets high[5] = 0 and is refused.
            f.high[k][h] = static_cast<uint8_t>(1u << bits++);
            for (int l = 0; l < 16; ++l) {
                if (takes[h * 16 + l]) f.low[k][l] = static_cast<uint8_t>(f.low[k][l] | f.high[k][h]);
            }
        }
    }
    return true;
}

namespace {

// Exact for a single offset: the AND is non-zero just for the bytes marked in `takes` when the
// tables were built.
bool InFilter(const SetsFilter& f, int k, uint8_t b) { return (f.low[k][b & 0x0F] & f.high[k][b >> 4]) != 0; }

long FindSetsScalar(const SetsFilter& f, const uint8_t* data, size_t from, size_t end) {
    const auto o0 = static_cast<size_t>(f.offset[0]), o1 = static_cast<size_t>(f.offset[1]);
    for (size_t i = from; i < end; ++i) {
        if (InFilter(f, 0, data[i + o0]) && InFilter(f, 1, data[i + o1])) return static_cast<long>(i);
    }
    return -1;
}

#if MORLANTA_AVX2
// The 16-byte table is copied into both halves of the vector, because the byte shuffle looks up
// within each 128-bit half separately.
__attribute__((target("avx2"))) __m256i NibbleTable(const uint8_t* t) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
}

// The bytes of 32 at `at` that the place's bytes do not hold, as all ones.
__attribute__((target("avx2"))) __m256i Outside(const uint8_t* at, __m256i low, __m256i high) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i l = _mm256_shuffle_epi8(low, _mm256_and_si256(c, nibble));
    // There is no shift for single bytes: the 16-bit one brings in bits of the neighbouring byte,
    // and the mask removes them. Without it an index could have its top bit set, for which the
    // shuffle gives 0.
    const __m256i h = _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(c, 4), nibble));
    return _mm256_cmpeq_epi8(_mm256_and_si256(l, h), _mm256_setzero_si256());
}

__attribute__((target("avx2"))) long FindSetsAvx2(const SetsFilter& f, const uint8_t* data, size_t from, size_t end,
                                                  size_t& rest) {
    const __m256i low0 = NibbleTable(f.low[0]), high0 = NibbleTable(f.high[0]);
    const __m256i low1 = NibbleTable(f.low[1]), high1 = NibbleTable(f.high[1]);
    const uint8_t* d0 = data + f.offset[0];
    const uint8_t* d1 = data + f.offset[1];
    size_t i = from;
    // As in the anchor loops, full steps only, so the loads stay within the bytes that the places
    // below `end` need.
    for (; i + 32 <= end; i += 32) {
        const __m256i miss = _mm256_or_si256(Outside(d0 + i, low0, high0), Outside(d1 + i, low1, high1));
        // A place is missed if either offset refuses its byte, so the inverted mask marks those
        // that pass both. All 32 bits stand for places, so the inversion adds no stray ones.
        const auto hits = ~static_cast<uint32_t>(_mm256_movemask_epi8(miss));
        if (hits != 0) return static_cast<long>(i + static_cast<size_t>(__builtin_ctz(hits)));
    }
    rest = i;
    return -1;
}
#endif

}  // namespace

// Returns the first place whose two bytes pass the filter, not yet a match of any form. `f` must
// come from a PrepareSetsFilter that returned true, and both offsets must be readable for every
// place below `end`.
long FindSetsCandidate(const SetsFilter& f, const uint8_t* data, size_t from, size_t end) {
    size_t i = from;
#if MORLANTA_AVX2
    if (HasAvx2()) {
        const long at = FindSetsAvx2(f, data, from, end, i);
        if (at >= 0) return at;
    }
#endif
    // `i` is still `from` if AVX2 was not used; otherwise it is the first place of the tail.
    return FindSetsScalar(f, data, i, end);
}

bool IsSearchWordChar(uint8_t c) {
    // The upper ranges are the Russian letters of CP 866, with Ё and ё at 0xF0 and 0xF1; the gap
    // from 0xB0 to 0xDF holds the box-drawing characters. The hyphen counts as part of a word, so
    // "ray" in "x-ray" has a word character before it.
    return c == '_' || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

}  // namespace morlanta
