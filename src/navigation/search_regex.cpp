// The regular-expression search on PCRE2: the 8-bit library for UTF-8
// files, the 16-bit one for the 8-bit sets (one unit per file byte), both
// through one template over the width of a code unit.
#include "navigation/search_regex.h"

// Width 0 makes pcre2.h leave out the generic names such as pcre2_match, so the names with _8 and
// _16 can be used side by side. It has to stand before the include, since the header reads it
// there.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/charsets.h"
#include "navigation/search_scan.h"
#include "navigation/search_utf8.h"
#include "platform/cp866.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morlanta {

namespace {

// The functions of the library of one code-unit width, under one set of names.
template <int Width>
struct Pcre;

// Match data has room for one pair of offsets, the whole match; groups are not reported. Info
// gives 0 when the query fails, and Message leaves an empty string when the library reports an
// error of its own. A null stack is simply not assigned to the match context.
#define MORLANTA_PCRE2_WIDTH(W)                                                                                   \
    template <>                                                                                                    \
    struct Pcre<W> {                                                                                               \
        using Unit = PCRE2_UCHAR##W;                                                                               \
        using Code = pcre2_code_##W;                                                                               \
        using MatchData = pcre2_match_data_##W;                                                                    \
        using CompileContext = pcre2_compile_context_##W;                                                          \
        using MatchContext = pcre2_match_context_##W;                                                              \
        using JitStack = pcre2_jit_stack_##W;                                                                      \
        static Code* Compile(const Unit* p, size_t n, uint32_t options, int* error, PCRE2_SIZE* offset,            \
                             CompileContext* c) {                                                                  \
            return pcre2_compile_##W(p, n, options, error, offset, c);                                             \
        }                                                                                                          \
        static void Free(Code* c) { pcre2_code_free_##W(c); }                                                      \
        static void Free(MatchData* m) { pcre2_match_data_free_##W(m); }                                           \
        static void Free(MatchContext* m) { pcre2_match_context_free_##W(m); }                                     \
        static void Free(JitStack* s) { pcre2_jit_stack_free_##W(s); }                                             \
        static void Free(CompileContext* c) { pcre2_compile_context_free_##W(c); }                                 \
        static CompileContext* NewCompileContext() { return pcre2_compile_context_create_##W(nullptr); }           \
        static void SetNewline(CompileContext* c, uint32_t n) { pcre2_set_newline_##W(c, n); }                     \
        static int Jit(Code* c, uint32_t options) { return pcre2_jit_compile_##W(c, options); }                    \
        static uint32_t Info(const Code* c, uint32_t what) {                                                       \
            uint32_t value = 0;                                                                                    \
            return pcre2_pattern_info_##W(c, what, &value) == 0 ? value : 0;                                       \
        }                                                                                                          \
        static MatchData* NewMatchData() { return pcre2_match_data_create_##W(1, nullptr); }                      \
        static MatchContext* NewMatchContext(const RegexLimits& l, JitStack* stack) {                              \
            MatchContext* m = pcre2_match_context_create_##W(nullptr);                                             \
            if (m == nullptr) return nullptr;                                                                      \
            pcre2_set_match_limit_##W(m, l.match);                                                                 \
            pcre2_set_depth_limit_##W(m, l.depth);                                                                 \
            pcre2_set_heap_limit_##W(m, l.heapKiB);                                                                \
            if (stack != nullptr) pcre2_jit_stack_assign_##W(m, nullptr, stack);                                   \
            return m;                                                                                              \
        }                                                                                                          \
        static JitStack* NewJitStack() { return pcre2_jit_stack_create_##W(32 * 1024, 1024 * 1024, nullptr); }    \
        static int Match(const Code* c, const Unit* s, size_t n, size_t from, uint32_t options, MatchData* m,       \
                         MatchContext* mc) {                                                                       \
            return pcre2_match_##W(c, s, n, from, options, m, mc);                                                 \
        }                                                                                                          \
        static const PCRE2_SIZE* Ovector(MatchData* m) { return pcre2_get_ovector_pointer_##W(m); }                \
        static void Message(int code, char* out, size_t size) {                                                    \
            Unit text[120];                                                                                        \
            const int n = pcre2_get_error_message_##W(code, text, sizeof text / sizeof text[0]);                   \
            size_t i = 0;                                                                                          \
            for (; n > 0 && i + 1 < size && i < static_cast<size_t>(n); ++i) out[i] = static_cast<char>(text[i]); \
            out[i] = 0;                                                                                            \
        }                                                                                                          \
    };

MORLANTA_PCRE2_WIDTH(8)
MORLANTA_PCRE2_WIDTH(16)
#undef MORLANTA_PCRE2_WIDTH

// One compiled pattern with what its matches use, all made once.
template <int Width>
struct Compiled {
    using P = Pcre<Width>;
    // The four objects are owned here. The context points to the stack, so the stack must live as
    // long as the context is matched with.
    typename P::Code* code = nullptr;
    typename P::MatchData* data = nullptr;
    typename P::MatchContext* context = nullptr;
    typename P::JitStack* stack = nullptr;

    // Copying is deleted because two copies would free the same library objects.
    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled() { Clear(); }
    // Frees whatever is there and nulls the pointers, so it may be called on an empty or
    // half-built object and more than once. Build relies on this for its failure path.
    void Clear() {
        if (data != nullptr) P::Free(data);
        if (context != nullptr) P::Free(context);
        if (stack != nullptr) P::Free(stack);
        if (code != nullptr) P::Free(code);
        code = nullptr;
        data = nullptr;
        context = nullptr;
        stack = nullptr;
    }
};

constexpr char16_t kCapitalYo = 0x0401, kSmallYo = 0x0451, kCapitalE = 0x0415, kSmallE = 0x0435;

// The character a CP 866 byte stands for in the text matched: ASCII as
// itself (so that LF ends a line), the others as their glyphs; without
// Match case Ё and ё as Е and е.
char16_t MatchedChar(uint8_t cp866, bool matchCase) {
    // Pattern characters and the 8-bit file table both go through here, so the two sides fold
    // alike. Only Ё to Е and ё to е happen here, each within its own case; upper against lower
    // case is left to PCRE2_CASELESS. UTF-8 file text gets the same fold in Find instead.
    char16_t c = cp866 < 0x80 ? static_cast<char16_t>(cp866) : Cp866ToUnicode(cp866);
    if (!matchCase && c == kCapitalYo) c = kCapitalE;
    if (!matchCase && c == kSmallYo) c = kSmallE;
    return c;
}

// A negative offset means there is no place in the pattern to name. Text longer than the message
// buffer is cut by snprintf and still terminated.
void Format(RegexMessage& m, const char* what, const char* detail, long offset) {
    if (offset >= 0) {
        std::snprintf(m.text, sizeof m.text, "%s%s at offset %ld", what, detail, offset);
    } else {
        std::snprintf(m.text, sizeof m.text, "%s%s", what, detail);
    }
}

// The UTF-8 form of a UTF-16 unit of the BMP.
size_t PutUtf8(char16_t c, uint8_t* out) {
    // One to three bytes per unit, which is what the size of the text buffer in Prepare counts on.
    // Example: Е, U+0415, gives 0xC0 | 0x10 = D0 and 0x80 | 0x15 = 95.
    if (c < 0x80) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
}

// Only picks the wording of the message: Run returns RegexResult::Limit for other errors of the
// library too.
bool IsLimit(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

// A UTF-8 character of the file is a word character for Whole Words.
bool Utf8IsWord(const uint8_t* p, const uint8_t* end, int& length) {
    // A length of 0 is passed on to the caller, which must not take the false that comes with it
    // for a real non-word character: WordAfter reads it as a character cut by the end of the
    // bytes.
    const FileChar c = DecodeUtf8Char(p, end);
    length = c.length;
    if (c.length == 0) return false;
    return c.substitute ? Utf8SubstituteIsWordChar(p, c.length) : IsSearchWordChar(c.ch);
}

// The offset of the first Ё or ё in UTF-8 (D0 81, D1 91: their second
// byte) in data[1, length), or length: sixteen places at a time.
size_t FirstYo(const uint8_t* data, size_t length) {
    // Starts at 1 because each place is judged together with the byte before it.
    size_t i = 1;
#if defined(__SSE2__)
    const __m128i d0 = _mm_set1_epi8(static_cast<char>(0xD0)), d1 = _mm_set1_epi8(static_cast<char>(0xD1));
    const __m128i b81 = _mm_set1_epi8(static_cast<char>(0x81)), b91 = _mm_set1_epi8(static_cast<char>(0x91));
    // Two loads one byte apart compare each byte and its predecessor at once; the lowest set bit
    // is the first hit. Example: D0 81 at offsets 20 and 21 shows up in the round with i = 17 as
    // bit 4, so 21 is returned, the offset of the second byte.
    for (; i + 16 <= length; i += 16) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i - 1));
        const __m128i hit = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(at, b81), _mm_cmpeq_epi8(before, d0)),
                                         _mm_and_si128(_mm_cmpeq_epi8(at, b91), _mm_cmpeq_epi8(before, d1)));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctz(bits));
    }
#endif
    // Takes the last places that do not fill sixteen, or the whole range where SSE2 is not there.
    for (; i < length; ++i) {
        if ((data[i] == 0x81 && data[i - 1] == 0xD0) || (data[i] == 0x91 && data[i - 1] == 0xD1)) return i;
    }
    return length;
}

// The units of the bytes of an 8-bit set: ASCII as itself sixteen bytes at
// a time, the others through the table.
void Widen(const char16_t* units, const uint8_t* data, size_t length, char16_t* out) {
    // The output has one unit for each input byte, so an offset in the units is an offset in the
    // file's block. Run depends on that.
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // One byte of 0x80 or above sends all sixteen through the table. The quick path below does
        // not look at the table, so it holds only while units[b] == b for ASCII bytes.
        if (_mm_movemask_epi8(bytes) != 0) {
            for (size_t k = i; k < i + 16; ++k) out[k] = units[data[k]];
            continue;
        }
        // Interleaving with zero bytes turns each byte into a 16-bit unit of the same value: the
        // low eight go first, the high eight after them.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < length; ++i) out[i] = units[data[i]];
}

// The characters of a literal prefix that the plain scan can look for in
// bulk: ASCII letters, digits and signs that mean nothing to PCRE2, and the
// Russian letters, which fold alike in both (not k and s ignoring case:
// Unicode folds the Kelvin sign and the long s with them).
bool PlainPrefixChar(uint8_t c, bool matchCase) {
    // In CP 866 the Russian letters lie in 80..AF and E0..F1; the range between them is signs and
    // frames and ends the prefix. Refusing a character only shortens the prefix, while admitting
    // one that PCRE2 reads otherwise would lose matches.
    if (c >= 0x80) return (c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
    if (c < 0x20 || c == 0x7F || std::strchr("\\^$.|?*+()[]{}#", c) != nullptr) return false;
    return matchCase || std::strchr("kKsS", c) == nullptr;
}

// How many characters every match starts with, as the pattern spells
// them: none where it has an alternation anywhere.
int LiteralPrefix(const uint8_t* pattern, int length, bool matchCase) {
    // With "ab|cd" a match may start with c, so no prefix is common to all. The test also trips on
    // a | that is escaped or in a class, which costs only the quick scan.
    if (std::memchr(pattern, '|', static_cast<size_t>(length)) != nullptr) return 0;
    int n = 0;
    while (n < length && PlainPrefixChar(pattern[n], matchCase)) ++n;
    // A quantifier that may leave out the last one.
    if (n > 0 && n < length && std::strchr("?*{", pattern[n]) != nullptr) --n;
    // Example: "abc*d" counts 3, then drops c because * allows none of it, leaving "ab". "abc+"
    // keeps 3, since + needs at least one. "x*" leaves 0, and Find then goes straight to PCRE2.
    return n;
}

}  // namespace

// Holds the compiled pattern, the key it was made from and the buffers reused between calls.
// Prepare fills it and Find works on it; since Find writes the match data and buffers, one object
// can serve only one search at a time.
struct RegexSearch::Impl {
    // What the compiled pattern was made from.
    uint8_t pattern[kSearchMaxLength] = {};
    // -1 means nothing is prepared: Same then fits no request, whose length is at least 0, and
    // Find answers None.
    int patternLength = -1;
    uint8_t charset = 0;
    bool matchCase = false, wholeWords = false;
    RegexLimits limits;

    // Chooses the compiled pattern in use: narrow when set, wide otherwise. Prepare clears both
    // before it builds one.
    bool utf8 = false;
    Compiled<8> narrow;
    Compiled<16> wide;
    // How many bytes before the first allowed start the pattern may want to see; worked out in
    // Build.
    size_t context = 1;
    char16_t units[256] = {};  // 8-bit sets: file byte -> the unit matched
    // The literal start of every match, looked for first by the plain scan;
    // the places a block's end may cut it are left to the next block.
    int prefixLength = 0;
    // The most bytes the prefix can take in the file, not its exact size.
    size_t prefixBytes = 0;
    SearchPattern prefix;
    // The working buffers, grown to the largest block and kept.
    std::unique_ptr<char16_t[]> wideText;
    // Needed only for UTF-8 without Match case, and only for a block that holds Ё or ё.
    std::unique_ptr<uint8_t[]> foldedText;
    size_t wideSize = 0, foldedSize = 0;
    // The bytes the working buffer was last made from: F3 after F3 in one
    // block does not make it again.
    std::unique_ptr<uint8_t[]> madeFrom;
    // Kept for comparison only and not read through: the caller may have reused or freed that
    // memory.
    const uint8_t* madeFromData = nullptr;
    size_t madeFromLength = 0, madeFromSize = 0;

    // Whether the working buffer already holds data[0, length).
    bool Holds(const uint8_t* data, size_t length) const {
        // The same address and length do not prove the same bytes, as a buffer can be filled anew,
        // so the content is compared with the copy. The cheap tests come first and also keep
        // memcmp within the copy's size.
        return madeFromData == data && madeFromLength == length && std::memcmp(madeFrom.get(), data, length) == 0;
    }
    // To be called once the working buffer is filled, since from then on Holds vouches for it. The
    // copy's buffer only grows.
    void Made(const uint8_t* data, size_t length) {
        if (madeFromSize < length) {
            madeFrom = std::make_unique<uint8_t[]>(length);
            madeFromSize = length;
        }
        std::memcpy(madeFrom.get(), data, length);
        madeFromData = data;
        madeFromLength = length;
    }

    // The limits belong to the key because Build puts them into the match context. The bytes are
    // compared last, when the lengths are known to agree.
    bool Same(const uint8_t* p, int n, uint8_t cs, bool mc, bool ww, const RegexLimits& l) const {
        return n == patternLength && cs == charset && mc == matchCase && ww == wholeWords && l.match == limits.match &&
               l.depth == limits.depth && l.heapKiB == limits.heapKiB && std::memcmp(p, pattern, static_cast<size_t>(n)) == 0;
    }

    template <int Width>
    bool Build(Compiled<Width>& c, const typename Pcre<Width>::Unit* text, size_t units, RegexMessage& problem);
    bool WordBefore(const uint8_t* data, size_t at) const;
    // -1: the character after lies beyond the block.
    int WordAfter(const uint8_t* data, size_t at, size_t length, bool fileEnd) const;
    template <int Width>
    RegexHit Run(Compiled<Width>& c, const typename Pcre<Width>::Unit* subject, const uint8_t* data, size_t from,
                 size_t length, BlockEdges edges, RegexMessage& problem);
};

// Compiles the text and makes everything a match needs, or leaves `c` empty and fills `problem`.
// `count` is in code units: bytes for width 8, characters for width 16. It reads matchCase and
// limits, so Prepare must set those first.
template <int Width>
bool RegexSearch::Impl::Build(Compiled<Width>& c, const typename Pcre<Width>::Unit* text, size_t count,
                              RegexMessage& problem) {
    using P = Pcre<Width>;
    c.Clear();
    typename P::CompileContext* cc = P::NewCompileContext();
    if (cc == nullptr) {
        Format(problem, "Not enough memory for the regular expression", "", -1);
        return false;
    }
    // CR, LF and the pair CR LF each end a line, for ^ and $ as well as for the dot.
    P::SetNewline(cc, PCRE2_NEWLINE_ANYCRLF);
    // UCP makes \w, \d and \b go by Unicode, so Russian letters count as word characters.
    // MULTILINE lets ^ and $ work at each line. \C is refused because it could stop a match in the
    // middle of a character.
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE | PCRE2_NEVER_BACKSLASH_C;
    if (!matchCase) options |= PCRE2_CASELESS;
    // File bytes need not be valid UTF-8. With this option broken sequences simply match nothing,
    // instead of making the whole call fail.
    if (Width == 8) options |= PCRE2_MATCH_INVALID_UTF;
    int error = 0;
    PCRE2_SIZE offset = 0;
    c.code = P::Compile(text, count, options, &error, &offset, cc);
    P::Free(cc);
    if (c.code == nullptr) {
        char detail[120];
        P::Message(error, detail, sizeof detail);
        // The offset in characters of the pattern as typed.
        long at = static_cast<long>(offset);
        // The library counts bytes here, so only bytes that start a character are counted.
        // Example: "Ж(" is D0 96 28; an error at byte 3 is reported at offset 2. For width 16 one
        // unit is one typed character and the offset stands.
        if (Width == 8) {
            at = 0;
            for (size_t i = 0; i < offset && i < count; ++i) at += (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80;
        }
        Format(problem, "", detail, at);
        return false;
    }
    // Without the JIT (a processor it does not know) the interpreter matches.
    P::Jit(c.code, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    // A failure here is not an error: with a null stack the JIT code uses its small default one.
    // The context and the match data, by contrast, are required.
    c.stack = P::NewJitStack();
    c.context = P::NewMatchContext(limits, c.stack);
    c.data = P::NewMatchData();
    if (c.context == nullptr || c.data == nullptr) {
        c.Clear();
        Format(problem, "Not enough memory for the regular expression", "", -1);
        return false;
    }
    // The lookbehind is counted in characters, at most 4 bytes each in UTF-8. One more character
    // is added, then 4 bytes of margin: a lookbehind of 0 gives 8 bytes, one of 5 gives 28. The
    // cap of 4096 is reached at 1022.
    const size_t behind = P::Info(c.code, PCRE2_INFO_MAXLOOKBEHIND);
    context = std::min<size_t>(4 * (behind + 1) + 4, 4096);
    return true;
}

// Whether a word character ends right before `at`. The start of the data counts as a bound, so a
// block inside the file must bring its context bytes along.
bool RegexSearch::Impl::WordBefore(const uint8_t* data, size_t at) const {
    if (at == 0) return false;
    if (!utf8) return IsSearchWordChar(ToCp866(charset, data[at - 1]));
    // A UTF-8 character has at most 4 bytes, so the step back to its start need go no further.
    const size_t floor = at > 4 ? at - 4 : 0;
    const size_t start = at - 1 - static_cast<size_t>(Utf8BackToStart(data + at - 1, data + floor, data + at));
    int length = 0;
    const bool word = Utf8IsWord(data + start, data + at, length);
    // The character must end exactly at `at`. If it stops short, the bytes between belong to a
    // broken sequence, which is not a word.
    return word && static_cast<size_t>(length) == at - start;
}

// 1 for a word character, 0 for none, -1 for undecided. At the end of the file there is nothing
// more to come, so the undecided cases become 0.
int RegexSearch::Impl::WordAfter(const uint8_t* data, size_t at, size_t length, bool fileEnd) const {
    if (at >= length) return fileEnd ? 0 : -1;
    if (!utf8) return IsSearchWordChar(ToCp866(charset, data[at])) ? 1 : 0;
    int bytes = 0;
    const bool word = Utf8IsWord(data + at, data + length, bytes);
    if (bytes == 0) return fileEnd ? 0 : -1;
    return word ? 1 : 0;
}

// Matches in `subject` but tests whole words in `data`, the file's own bytes. Both must have the
// same offsets, unit for byte, since the library's offsets are returned as they are and used in
// both.
template <int Width>
RegexHit RegexSearch::Impl::Run(Compiled<Width>& c, const typename Pcre<Width>::Unit* subject, const uint8_t* data,
                                size_t from, size_t length, BlockEdges edges, RegexMessage& problem) {
    using P = Pcre<Width>;
    // An empty match is no find: "x*" stops only where there is an x.
    uint32_t options = PCRE2_NOTEMPTY;
    // Otherwise ^ would match at the block's first byte, which may be the middle of a line. A ^
    // after a line end inside the block still matches.
    if (!edges.fileStart) options |= PCRE2_NOTBOL;
    // Makes a match that reaches the block's end partial even if it is already complete. Example:
    // "ab+" at a block ending in "abb" might go on in the next block, so "abb" is not taken yet.
    if (!edges.fileEnd) options |= PCRE2_PARTIAL_HARD;
    // The units come from the table in Prepare, not from raw file data, so checking them on each
    // call would be wasted time.
    if (Width == 16) options |= PCRE2_NO_UTF_CHECK;
    size_t at = from;
    // Goes round again only when Whole Words turns a match down. The search starts at an offset
    // rather than on a shifted pointer, so lookbehinds and \b see the bytes before it.
    while (at < length) {
        const int rc = P::Match(c.code, subject, length, at, options, c.data, c.context);
        const PCRE2_SIZE* ov = P::Ovector(c.data);
        if (rc == PCRE2_ERROR_NOMATCH) return RegexHit{RegexResult::None, length, length};
        // The next block is to start at the returned place; the maximum keeps it from falling
        // before the place searched from.
        if (rc == PCRE2_ERROR_PARTIAL) return RegexHit{RegexResult::Partial, std::max<size_t>(ov[0], at), length};
        if (rc < 0) {
            char detail[120];
            P::Message(rc, detail, sizeof detail);
            Format(problem, IsLimit(rc) ? "Too much backtracking: " : "The search failed: ", detail, -1);
            return RegexHit{RegexResult::Limit, at, at};
        }
        // rc is 0 when the pattern has groups, as there is room for one pair only; the whole match
        // is still set, so 0 counts as found.
        const size_t first = ov[0], end = ov[1];
        if (!wholeWords) return RegexHit{RegexResult::Found, first, end};
        // The end is judged first: if the next character is unknown, the match is handed on as
        // partial and both sides are tested again in the next block.
        const int after = WordAfter(data, end, length, edges.fileEnd);
        if (after < 0) return RegexHit{RegexResult::Partial, first, length};
        if (after == 0 && !WordBefore(data, first)) return RegexHit{RegexResult::Found, first, end};
        // Resumes one character after the start, not after the end, so an overlapping match is not
        // missed. Example: "ab" in "xab ab" is refused at 1, the search resumes at 2 and finds 4.
        // In UTF-8 the continuation bytes are skipped so as not to start inside a character.
        at = utf8 ? PastUtf8Continuations(data, first + 1, length) : first + 1;
    }
    return RegexHit{RegexResult::None, length, length};
}

RegexSearch::RegexSearch() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
RegexSearch::~RegexSearch() = default;

// Compiles the pattern unless the same request is already prepared. After a failure nothing is
// prepared, so asking again compiles again and gives the message anew.
bool RegexSearch::Prepare(const uint8_t* pattern, int length, uint8_t charset, bool matchCase, bool wholeWords,
                          RegexMessage& problem, const RegexLimits& limits) {
    Impl& m = *impl_;
    length = std::clamp(length, 0, kSearchMaxLength);
    if (m.Same(pattern, length, charset, matchCase, wholeWords, limits)) return true;
    // Marks the object as unprepared until the last step, so a return in between leaves nothing
    // half-made for Find to use.
    m.patternLength = -1;
    m.charset = charset;
    m.matchCase = matchCase;
    m.wholeWords = wholeWords;
    m.limits = limits;
    m.utf8 = IsMultiByte(charset);
    m.narrow.Clear();
    m.wide.Clear();
    // The working buffer depends on the set and on Match case, so one made for the last pattern
    // must not be reused even for the same block.
    m.madeFromData = nullptr;
    bool built = false;
    if (m.utf8) {
        uint8_t text[3 * kSearchMaxLength];
        size_t n = 0;
        for (int i = 0; i < length; ++i) n += PutUtf8(MatchedChar(pattern[i], matchCase), text + n);
        built = m.Build(m.narrow, text, n, problem);
    } else {
        char16_t text[kSearchMaxLength];
        for (int i = 0; i < length; ++i) text[i] = MatchedChar(pattern[i], matchCase);
        // The table combines both steps, file byte to CP 866 and that to the unit matched, so
        // Widen needs one lookup per byte.
        for (int b = 0; b < 256; ++b) m.units[b] = MatchedChar(ToCp866(charset, static_cast<uint8_t>(b)), matchCase);
        built = m.Build(m.wide, reinterpret_cast<const PCRE2_UCHAR16*>(text), static_cast<size_t>(length), problem);
    }
    if (!built) return false;
    m.prefixLength = LiteralPrefix(pattern, length, matchCase);
    if (m.prefixLength > 0) {
        if (m.utf8) {
            PrepareUtf8Pattern(m.prefix, pattern, m.prefixLength, matchCase, false);
        } else {
            PrepareSearchPattern(m.prefix, pattern, m.prefixLength, charset, matchCase, false);
        }
    }
    // Four bytes per character is an upper bound for UTF-8. Too large a value only makes Find hand
    // a few more bytes to the next block.
    m.prefixBytes = static_cast<size_t>(m.utf8 ? 4 * m.prefixLength : m.prefixLength);
    std::memcpy(m.pattern, pattern, static_cast<size_t>(length));
    m.patternLength = length;
    return true;
}

size_t RegexSearch::ContextBytes() const { return impl_->context; }

// Looks for the literal prefix first and runs PCRE2 from the first place it stands. Offsets, given
// and returned, count from data[0], and the bytes before `from` serve as context.
RegexHit RegexSearch::Find(const uint8_t* data, size_t from, size_t length, BlockEdges edges, RegexMessage& problem) {
    Impl& m = *impl_;
    if (m.patternLength < 0 || from >= length) return RegexHit{RegexResult::None, length, length};
    if (m.prefixLength > 0) {
        const long candidate =
            m.utf8 ? FindUtf8InBlock(m.prefix, data, from, length) : FindInBlock(m.prefix, data, from, length);
        if (candidate < 0) {
            if (edges.fileEnd) return RegexHit{RegexResult::None, length, length};
            // Example: with length 1000 and a prefix of 3 bytes the cut is 998. A prefix at 997
            // would have been found whole, but one at 998 or 999 may be cut by the end, so the
            // next block has to start there.
            const size_t cut = length > m.prefixBytes ? length - m.prefixBytes + 1 : 0;
            return RegexHit{RegexResult::Partial, std::max(from, cut), length};
        }
        // Every match starts with the prefix, so nothing before the candidate can be one.
        from = static_cast<size_t>(candidate);
    }
    if (!m.utf8) {
        if (!m.Holds(data, length)) {
            if (m.wideSize < length) {
                m.wideText = std::make_unique<char16_t[]>(length);
                m.wideSize = length;
            }
            // The whole block is converted, not just the part after `from`: lookbehinds read the
            // context, and a later call may start earlier in the same block.
            Widen(m.units, data, length, m.wideText.get());
            m.Made(data, length);
        }
        return m.Run(m.wide, reinterpret_cast<const PCRE2_UCHAR16*>(m.wideText.get()), data, from, length, edges,
                     problem);
    }
    // A character the block's end cuts is left to the next block, so that a
    // match running into it is cut at a character's bound and comes out partial.
    size_t whole = length;
    if (!edges.fileEnd) {
        // Steps back over at most three continuation bytes to the last lead. Example: a block of
        // 100 bytes ending in E2 82 stops at 98; the lead asks for 3 bytes, 2 are there, so
        // `whole` becomes 98.
        size_t lead = length - 1;
        while (lead > 0 && lead + 3 >= length && IsUtf8Continuation(data[lead])) --lead;
        if (Utf8LengthOfLead(data[lead]) > static_cast<int>(length - lead)) whole = lead;
        // Nothing but the cut character is left to search, so the next block starts at its lead
        // byte.
        if (whole <= from) return RegexHit{RegexResult::Partial, whole, length};
    }
    // With Match case the pattern keeps its Ё as well, so the text needs no fold. Without a Ё in
    // the block the file's bytes are matched directly and nothing is copied.
    const size_t yo = m.matchCase ? length : FirstYo(data, length);
    if (yo == length) return m.Run(m.narrow, data, data, from, whole, edges, problem);
    if (!m.Holds(data, length)) {
        // Ё (D0 81) as Е (D0 95), ё (D1 91) as е (D0 B5): forms of one length.
        if (m.foldedSize < length) {
            m.foldedText = std::make_unique<uint8_t[]>(length);
            m.foldedSize = length;
        }
        uint8_t* f = m.foldedText.get();
        std::memcpy(f, data, length);
        // Starts at the first hit, before which nothing changes. For Ё only the second byte
        // differs; for ё both do. As no length changes, offsets in the folded text hold for the
        // file's bytes too.
        for (size_t i = yo; i < length; ++i) {
            if (f[i] == 0x81 && f[i - 1] == 0xD0) {
                f[i] = 0x95;
            } else if (f[i] == 0x91 && f[i - 1] == 0xD1) {
                f[i - 1] = 0xD0;
                f[i] = 0xB5;
            }
        }
        m.Made(data, length);
    }
    return m.Run(m.narrow, m.foldedText.get(), data, from, whole, edges, problem);
}

}  // namespace morlanta
