// The scan touches each byte of the block once in the common case: a vector
// comparison against the few bytes that can start a match, and the full
// comparison only where one of them stands.
#include "navigation/search_scan.h"

#include <cstring>

#include "files/charsets.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace morlanta {

namespace {

bool MatchesAt(const SearchPattern& p, const uint8_t* data, size_t at, size_t length) {
    if (length - at < static_cast<size_t>(p.length)) return false;
    for (int j = 1; j < p.length; ++j) {
        if (!p.any[j] && p.key[data[at + static_cast<size_t>(j)]] != p.chars[j]) return false;
    }
    return true;
}

// Scalar scan from `from`: the first position whose byte can start a match.
size_t NextCandidateScalar(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    uint8_t first = p.chars[0];
    for (size_t i = from; i < length; ++i) {
        if (p.key[data[i]] == first) return i;
    }
    return length;
}

#if defined(__SSE2__)
// Up to four starting bytes are compared sixteen at a time.
size_t NextCandidateVector(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    __m128i b0 = _mm_set1_epi8(static_cast<char>(p.firstBytes[0]));
    __m128i b1 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 1 ? 1 : 0]));
    __m128i b2 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 2 ? 2 : 0]));
    __m128i b3 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 3 ? 3 : 0]));
    size_t i = from;
    while (i + 16 <= length) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, b0), _mm_cmpeq_epi8(chunk, b1)),
                                   _mm_or_si128(_mm_cmpeq_epi8(chunk, b2), _mm_cmpeq_epi8(chunk, b3)));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctz(bits));
        i += 16;
    }
    return NextCandidateScalar(p, data, i, length);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same with AVX2, thirty-two bytes at a time; the processor is asked once
// whether it has AVX2.
__attribute__((target("avx2"))) size_t NextCandidateAvx2(const SearchPattern& p, const uint8_t* data, size_t from,
                                                          size_t length) {
    const __m256i b0 = _mm256_set1_epi8(static_cast<char>(p.firstBytes[0]));
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 1 ? 1 : 0]));
    const __m256i b2 = _mm256_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 2 ? 2 : 0]));
    const __m256i b3 = _mm256_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 3 ? 3 : 0]));
    size_t i = from;
    while (i + 64 <= length) {
        const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32));
        const __m256i h0 = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(c0, b0), _mm256_cmpeq_epi8(c0, b1)),
                                           _mm256_or_si256(_mm256_cmpeq_epi8(c0, b2), _mm256_cmpeq_epi8(c0, b3)));
        const __m256i h1 = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(c1, b0), _mm256_cmpeq_epi8(c1, b1)),
                                           _mm256_or_si256(_mm256_cmpeq_epi8(c1, b2), _mm256_cmpeq_epi8(c1, b3)));
        const uint64_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(h0)) |
                              (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(h1))) << 32);
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctzll(bits));
        i += 64;
    }
    return NextCandidateVector(p, data, i, length);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

size_t NextCandidate(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    if (p.firstAny) return from;
    if (p.firstCount == 0) return length;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (p.firstCount <= 4 && HasAvx2()) return NextCandidateAvx2(p, data, from, length);
#endif
#if defined(__SSE2__)
    if (p.firstCount <= 4) return NextCandidateVector(p, data, from, length);
#endif
    if (p.firstCount == 1) {
        const void* hit = std::memchr(data + from, p.firstBytes[0], length - from);
        return hit == nullptr ? length : static_cast<size_t>(static_cast<const uint8_t*>(hit) - data);
    }
    return NextCandidateScalar(p, data, from, length);
}

}  // namespace

void PrepareSearchPattern(SearchPattern& p, const uint8_t* text, int length, uint8_t charset, bool matchCase,
                          bool mask) {
    if (length > kSearchMaxLength) length = kSearchMaxLength;
    p.length = length;
    for (int b = 0; b < 256; ++b) {
        uint8_t folded = matchCase ? static_cast<uint8_t>(b) : UpperForSearch(charset, static_cast<uint8_t>(b));
        p.key[b] = ToCp866(charset, folded);
    }
    for (int j = 0; j < length; ++j) {
        // The pattern is typed in CP 866: it folds by the DOS rule.
        p.chars[j] = matchCase ? text[j] : UpperForSearch(kCharsetDos, text[j]);
        p.any[j] = mask && text[j] == '?';
    }
    p.firstAny = length > 0 && p.any[0];
    p.firstCount = 0;
    if (length > 0 && !p.firstAny) {
        for (int b = 0; b < 256; ++b) {
            if (p.key[b] == p.chars[0]) p.firstBytes[p.firstCount++] = static_cast<uint8_t>(b);
        }
    }
}

long FindInBlock(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    if (p.length == 0) return -1;
    size_t i = from;
    while (i < length) {
        i = NextCandidate(p, data, i, length);
        if (i >= length) break;
        if (MatchesAt(p, data, i, length)) return static_cast<long>(i);
        ++i;
    }
    return -1;
}

bool IsSearchWordChar(uint8_t c) {
    return c == '_' || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

}  // namespace morlanta
