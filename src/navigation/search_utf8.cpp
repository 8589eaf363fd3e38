// The UTF-8 scan looks for the bytes that end a character the pattern can
// start with (the second byte of a Russian letter, an ASCII byte itself),
// sixteen at a time where there are at most four of them, steps back to the
// character's first byte and compares from there character by character.
#include "navigation/search_utf8.h"

#include <cstring>

#include "files/charsets.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morlanta {

namespace {

// The last byte of the UTF-8 form of a code point.
uint8_t LastUtf8Byte(char32_t cp) {
    return cp < 0x80 ? static_cast<uint8_t>(cp) : static_cast<uint8_t>(0x80 | (cp & 0x3F));
}

void AddAnchor(SearchPattern& p, uint8_t b) {
    if (p.key[b] != 0) return;
    p.key[b] = 1;
    p.firstBytes[p.firstCount++] = b;
}

int Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

// The forms of one pattern character: the last bytes of every code point
// that compares as it, and the shortest and longest of their lengths.
struct Forms {
    uint8_t last[256];
    int count = 0;
    int shortest = 4, longest = 0;
};

void CollectForms(Forms& f, uint8_t ch, bool matchCase) {
    bool seen[256] = {};
    const auto consider = [&](char32_t cp) {
        uint8_t look = 0;
        if (cp < 0x80) {
            look = static_cast<uint8_t>(cp);
        } else if (!CodePointToCp866(cp, look)) {
            return;
        }
        if (!matchCase) look = UpperForSearch(kCharsetDos, look);
        if (look != ch) return;
        const int n = Utf8Length(cp);
        f.shortest = n < f.shortest ? n : f.shortest;
        f.longest = n > f.longest ? n : f.longest;
        const uint8_t b = LastUtf8Byte(cp);
        if (!seen[b]) {
            seen[b] = true;
            f.last[f.count++] = b;
        }
    };
    for (char32_t cp = 0; cp < 0x800; ++cp) consider(cp);
    for (char32_t cp = 0x2000; cp < 0x2600; ++cp) consider(cp);
}

// The anchors: the last bytes of the first character's forms, and those of
// the second where both have forms of one length and few last bytes.
void CollectAnchors(SearchPattern& p, bool matchCase) {
    Forms first;
    CollectForms(first, p.chars[0], matchCase);
    for (int i = 0; i < first.count; ++i) AddAnchor(p, first.last[i]);
    p.secondCount = 0;
    p.secondDistance = 0;
    if (p.length < 2 || p.any[1] || first.count == 0 || first.count > 4 || first.shortest != first.longest) return;
    Forms second;
    CollectForms(second, p.chars[1], matchCase);
    if (second.count == 0 || second.count > 4 || second.shortest != second.longest) return;
    for (int i = 0; i < second.count; ++i) p.secondBytes[i] = second.last[i];
    p.secondCount = second.count;
    p.secondDistance = second.shortest;
}

// The pattern compared from data[at]; the bytes taken go to `bytes`.
bool MatchesAt(const SearchPattern& p, const uint8_t* data, size_t at, size_t length, size_t& bytes) {
    size_t i = at;
    for (int j = 0; j < p.length; ++j) {
        if (i >= length) return false;
        uint8_t ch = 0;
        int n = 0;
        const bool shown = Utf8SearchChar(data + i, data + length, p.matchCase, ch, n);
        if (n == 0) return false;  // the character goes on beyond the block
        if (!p.any[j] && (!shown || ch != p.chars[j])) return false;
        i += static_cast<size_t>(n);
    }
    bytes = i - at;
    return true;
}

size_t NextAnchorScalar(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    for (size_t i = from; i < length; ++i) {
        if (p.key[data[i]] != 0) return i;
    }
    return length;
}

bool IsSecondByte(const SearchPattern& p, uint8_t b) {
    for (int k = 0; k < p.secondCount; ++k) {
        if (p.secondBytes[k] == b) return true;
    }
    return false;
}

// The first anchor of the first character whose second character's last
// byte stands secondDistance further on (or lies beyond the block: the
// comparison then decides).
size_t NextPairScalar(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    const size_t d = static_cast<size_t>(p.secondDistance);
    for (size_t i = from; i < length; ++i) {
        if (p.key[data[i]] != 0 && (i + d >= length || IsSecondByte(p, data[i + d]))) return i;
    }
    return length;
}

#if defined(__SSE2__)
size_t NextAnchorVector(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    const __m128i b0 = _mm_set1_epi8(static_cast<char>(p.firstBytes[0]));
    const __m128i b1 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 1 ? 1 : 0]));
    const __m128i b2 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 2 ? 2 : 0]));
    const __m128i b3 = _mm_set1_epi8(static_cast<char>(p.firstBytes[p.firstCount > 3 ? 3 : 0]));
    size_t i = from;
    while (i + 16 <= length) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, b0), _mm_cmpeq_epi8(chunk, b1)),
                                         _mm_or_si128(_mm_cmpeq_epi8(chunk, b2), _mm_cmpeq_epi8(chunk, b3)));
        const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctz(bits));
        i += 16;
    }
    return NextAnchorScalar(p, data, i, length);
}

// The pair of anchors through the vector scan of the 8-bit sets (32 places
// a step where the processor has AVX2), the places whose second byte would
// lie beyond the block one by one.
size_t NextPairVector(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    const size_t d = static_cast<size_t>(p.secondDistance);
    if (from + d < length) {
        SearchAnchor first, second;
        first.offset = 0;
        first.count = p.firstCount;
        second.offset = p.secondDistance;
        second.count = p.secondCount;
        for (int k = 0; k < 4; ++k) {
            first.bytes[k] = p.firstBytes[k < p.firstCount ? k : 0];
            second.bytes[k] = p.secondBytes[k < p.secondCount ? k : 0];
        }
        const long at = FindAnchorPair(first, second, data, from, length - d);
        if (at >= 0) return static_cast<size_t>(at);
        from = length - d;
    }
    return NextPairScalar(p, data, from, length);
}
#endif

size_t NextAnchor(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    if (p.firstCount == 0) return length;
    if (p.secondCount > 0) {
#if defined(__SSE2__)
        return NextPairVector(p, data, from, length);
#else
        return NextPairScalar(p, data, from, length);
#endif
    }
#if defined(__SSE2__)
    if (p.firstCount <= 4) return NextAnchorVector(p, data, from, length);
#endif
    if (p.firstCount == 1) {
        const void* hit = std::memchr(data + from, p.firstBytes[0], length - from);
        return hit == nullptr ? length : static_cast<size_t>(static_cast<const uint8_t*>(hit) - data);
    }
    return NextAnchorScalar(p, data, from, length);
}

// A pattern that starts with the mask's "?": every character from `from` on
// is a start, a byte inside a character never. The bytes that continue a
// character at the very start of the block belong to one the block cuts (the
// search reads overlapping blocks from any offset), so they start nothing.
long FindFromEveryCharacter(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    size_t i = from;
    if (i == 0) {
        while (i < length && i < 3 && IsUtf8Continuation(data[i])) ++i;
    }
    while (i < length && Utf8BackToStart(data + i, data, data + length) > 0) ++i;
    while (i < length) {
        size_t bytes = 0;
        if (MatchesAt(p, data, i, length, bytes)) return static_cast<long>(i);
        const FileChar c = DecodeUtf8Char(data + i, data + length);
        if (c.length == 0) return -1;
        i += c.length;
    }
    return -1;
}

}  // namespace

// Whether a character without a CP 866 look counts as a word character for
// the whole-word test, judged by the block of code points its first byte
// leads: the two-byte forms from U+00C0 on are the letters of the Latin,
// Greek, Cyrillic and other alphabets (× and ÷ apart), the three-byte forms
// from U+3000 on the CJK and other scripts; the C1 controls, the Latin-1
// signs (« » © ...), the punctuation, arrows and symbols of U+2000..U+2FFF,
// the emoji and every byte outside a valid sequence separate words.
bool Utf8SubstituteIsWordChar(const uint8_t* bytes, int length) {
    if (length == 2) {
        if (bytes[0] == 0xC2) return false;
        return !(bytes[0] == 0xC3 && (bytes[1] == 0x97 || bytes[1] == 0xB7));
    }
    return length == 3 && bytes[0] >= 0xE3;
}

bool Utf8SearchChar(const uint8_t* p, const uint8_t* end, bool matchCase, uint8_t& ch, int& length) {
    const FileChar c = DecodeUtf8Char(p, end);
    length = c.length;
    if (c.substitute) return false;
    ch = matchCase ? c.ch : UpperForSearch(kCharsetDos, c.ch);
    return true;
}

void PrepareUtf8Pattern(SearchPattern& p, const uint8_t* text, int length, bool matchCase, bool mask) {
    if (length > kSearchMaxLength) length = kSearchMaxLength;
    p.utf8 = true;
    p.matchCase = matchCase;
    p.length = length;
    for (int j = 0; j < length; ++j) {
        p.chars[j] = matchCase ? text[j] : UpperForSearch(kCharsetDos, text[j]);
        p.any[j] = mask && text[j] == '?';
    }
    std::memset(p.key, 0, sizeof p.key);
    p.firstAny = length > 0 && p.any[0];
    p.firstCount = 0;
    p.secondCount = 0;
    p.secondDistance = 0;
    if (length > 0 && !p.firstAny) CollectAnchors(p, matchCase);
}

long FindUtf8InBlock(const SearchPattern& p, const uint8_t* data, size_t from, size_t length) {
    if (p.length == 0 || from >= length) return -1;
    if (p.firstAny) return FindFromEveryCharacter(p, data, from, length);
    size_t i = from;
    while (i < length) {
        const size_t anchor = NextAnchor(p, data, i, length);
        if (anchor >= length) break;
        i = anchor + 1;
        // Back to the first byte of the character the anchor ends.
        size_t start = anchor;
        if (IsUtf8Continuation(data[anchor])) {
            // A valid sequence is as long as its first byte says: the anchor ends it when that is back + 1.
            const int back = Utf8BackToStart(data + anchor, data + from, data + length);
            if (back == 0 || Utf8LengthOfLead(data[anchor - static_cast<size_t>(back)]) != back + 1) continue;
            start = anchor - static_cast<size_t>(back);
        }
        size_t bytes = 0;
        if (MatchesAt(p, data, start, length, bytes)) return static_cast<long>(start);
    }
    return -1;
}

int Utf8MatchBytes(const SearchPattern& p, const uint8_t* data, size_t at, size_t length) {
    size_t bytes = 0;
    if (!MatchesAt(p, data, at, length, bytes) || bytes == 0) return p.length;
    return static_cast<int>(bytes);
}

}  // namespace morlanta
