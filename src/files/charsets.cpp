// The character sets as constant data: one 128-byte table per set for the
// upper half of the file's bytes, expanded at compile time into full 256-entry
// tables, so that the page builder and the search convert a byte with one
// lookup and no branch.
#include "files/charsets.h"

#include <array>
#include <initializer_list>
#include <iterator>

#include "platform/cp866.h"

namespace morlanta {

namespace {

// The tables keep the look-alikes the viewer has always shown: Latin letters
// for Serbian and Ukrainian letters, ASCII quotes and dashes for typographic
// ones, blanks for the no-break space and the C1 controls, and У/у even for
// Ў/ў, which CP 866 has.
// Windows-1251: entry i is the CP 866 character for the file byte 80h + i.
constexpr uint8_t kWinTable[128] = {
    0xF9, 0x83, 0x2C, 0xA3, 0x2C, 0x5F, 0xFE, 0xFE, 0xFE, 0x25, 0x8B, 0x3C, 0x48, 0x4B, 0x68, 0x55,  // 8x
    0x68, 0x60, 0x60, 0x22, 0x22, 0xFA, 0xFA, 0x2D, 0xFE, 0xF8, 0xAB, 0x3E, 0xAD, 0x6B, 0x68, 0x75,  // 9x
    0x20, 0x93, 0xE3, 0x4A, 0xFD, 0x83, 0x7C, 0xF9, 0xF0, 0xF8, 0xF2, 0x3C, 0x7E, 0x2D, 0xF8, 0xF4,  // Ax
    0xF8, 0x7E, 0x49, 0x69, 0xA3, 0x6D, 0xFE, 0xF9, 0xF1, 0xFC, 0xF3, 0x3E, 0x6A, 0x53, 0x73, 0xF5,  // Bx
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // Cx
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // Dx
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,  // Ex
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,  // Fx
};

// KOI8-R: entry i is the CP 866 character for the file byte 80h + i.
constexpr uint8_t kKoiTable[128] = {
    0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5, 0xDF, 0xDC, 0xDB, 0xDD, 0xDE,  // 8x
    0xB0, 0xB1, 0xB2, 0xF4, 0xFE, 0xF9, 0xFB, 0xF7, 0xF3, 0xF2, 0x20, 0xF5, 0xF8, 0xFD, 0xFA, 0xF6,  // 9x
    0xCD, 0xBA, 0xD5, 0xF1, 0xD6, 0xC9, 0xB8, 0xB7, 0xBB, 0xD4, 0xD3, 0xC8, 0xBE, 0xBD, 0xBC, 0xC6,  // Ax
    0xC7, 0xCC, 0xB5, 0xF0, 0xB6, 0xB9, 0xD1, 0xD2, 0xCB, 0xCF, 0xD0, 0xCA, 0xD8, 0xD7, 0xCE, 0xFC,  // Bx
    0xEE, 0xA0, 0xA1, 0xE6, 0xA4, 0xA5, 0xE4, 0xA3, 0xE5, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE,  // Cx
    0xAF, 0xEF, 0xE0, 0xE1, 0xE2, 0xE3, 0xA6, 0xA2, 0xEC, 0xEB, 0xA7, 0xE8, 0xED, 0xE9, 0xE7, 0xEA,  // Dx
    0x9E, 0x80, 0x81, 0x96, 0x84, 0x85, 0x94, 0x83, 0x95, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E,  // Ex
    0x8F, 0x9F, 0x90, 0x91, 0x92, 0x93, 0x86, 0x82, 0x9C, 0x9B, 0x87, 0x98, 0x9D, 0x99, 0x97, 0x9A,  // Fx
};

// Macintosh Cyrillic: entry i is the CP 866 character for the file byte 80h + i.
constexpr uint8_t kMacTable[128] = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // 8x
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // 9x
    0x2B, 0xF8, 0x83, 0x4C, 0x24, 0xF9, 0x2A, 0x49, 0x52, 0x63, 0x69, 0x62, 0x62, 0x6E, 0x83, 0xA3,  // Ax
    0xF9, 0x2B, 0x3C, 0x3E, 0x69, 0x6D, 0xA3, 0x4A, 0x45, 0x65, 0x49, 0x69, 0x8B, 0xAB, 0x8D, 0xAD,  // Bx
    0x6A, 0x53, 0x2D, 0xFB, 0x66, 0x7E, 0xFD, 0x7B, 0x7D, 0x2E, 0x20, 0x68, 0x68, 0x4B, 0x6B, 0x73,  // Cx
    0x2D, 0x2D, 0x22, 0x22, 0x27, 0x27, 0x25, 0x5F, 0x93, 0xE3, 0x96, 0xE6, 0xFC, 0xF0, 0xF1, 0xEF,  // Dx
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,  // Ex
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xFD,  // Fx
};

// ISO 8859-5: entry i is the CP 866 character for the file byte 80h + i.
constexpr uint8_t kIsoTable[128] = {
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  // 8x
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,  // 9x
    0x20, 0xF0, 0x62, 0x83, 0xF2, 0x53, 0x49, 0x49, 0x4A, 0x8B, 0x48, 0x68, 0x4B, 0x2D, 0x93, 0x96,  // Ax
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // Bx
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // Cx
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,  // Dx
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,  // Ex
    0xFC, 0xF1, 0x68, 0xA3, 0xF3, 0x73, 0x69, 0x69, 0x6A, 0xAB, 0xAD, 0x68, 0xAA, 0x24, 0xE3, 0xE6,  // Fx
};
using Table = std::array<uint8_t, 256>;

constexpr Table Expand(const uint8_t (&upper)[128]) {
    Table t{};
    for (int i = 0; i < 128; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    for (int i = 0; i < 128; ++i) t[static_cast<size_t>(128 + i)] = upper[i];
    return t;
}

constexpr Table Identity() {
    Table t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return t;
}

// UTF-8 byte by byte: ASCII as itself, the bytes of multi-byte sequences as a
// letter (CP 866 "А"), so that a neighbour of a quote mark or a number in a
// Russian word counts as a word character.
constexpr Table Utf8Bytes() {
    Table t = Identity();
    for (int i = 0x80; i < 0x100; ++i) t[static_cast<size_t>(i)] = 0x80;
    return t;
}

// A run of bytes that the search's fold moves: from..to become into, into + 1 ...
struct FoldRun {
    uint8_t from;
    uint8_t to;
    uint8_t into;
};

// The set's bytes of Ё, ё and Е.
struct YoAndE {
    uint8_t capitalYo;
    uint8_t smallYo;
    uint8_t capitalE;
};

// The search folds to capitals: a..z in every set, and the Cyrillic letters
// by the runs of each set. Ё and ё fold to Е as well, since most Russian
// texts print ё as е and some keep the dots: a search that ignores case
// finds the word however it is spelled.
constexpr Table Fold(std::initializer_list<FoldRun> runs, YoAndE yo) {
    Table t = Identity();
    for (int b = 'a'; b <= 'z'; ++b) t[static_cast<size_t>(b)] = static_cast<uint8_t>(b - 0x20);
    for (const FoldRun& r : runs) {
        for (int b = r.from; b <= r.to; ++b) t[static_cast<size_t>(b)] = static_cast<uint8_t>(r.into + (b - r.from));
    }
    if (yo.capitalE != 0) {
        t[yo.capitalYo] = yo.capitalE;
        t[yo.smallYo] = yo.capitalE;
    }
    return t;
}

// Everything the viewer knows of one set.
struct CharsetRow {
    CharsetId id;
    const char* shortName;  // the top line
    const char* menuName;   // the character-set menu, centred by its leading blanks
    Table toCp866;          // the file's byte b shows as toCp866[b]
    Table fold;             // the search compares the file's byte b as fold[b]
    CharsetId nextOnF8;     // the set F8 changes to
    bool multiByte;         // a character may take several bytes (UTF-8)
};

// UTF-8 folds only ASCII here: its search folds the CP 866 look of each
// character by the DOS row.
constexpr CharsetRow kSets[] = {
    {kCharsetDos, "DOS", "MS-DOS CP 866", Identity(),
     Fold({{0xA0, 0xAF, 0x80}, {0xE0, 0xEF, 0x90}}, {0xF0, 0xF1, 0x85}), kCharsetWin, false},
    {kCharsetWin, "WIN", " Windows 1251", Expand(kWinTable), Fold({{0xE0, 0xFF, 0xC0}}, {0xA8, 0xB8, 0xC5}),
     kCharsetKoi, false},
    {kCharsetKoi, "KOI", " Unix KOI8-R", Expand(kKoiTable), Fold({{0xC0, 0xDF, 0xE0}}, {0xB3, 0xA3, 0xE5}),
     kCharsetUtf8, false},
    {kCharsetMac, "MAC", "  Macintosh", Expand(kMacTable), Fold({{0xDF, 0xDF, 0x9F}, {0xE0, 0xFE, 0x80}}, {0xDD, 0xDE, 0x85}),
     kCharsetDos, false},
    {kCharsetIso, "ISO", "ISO (8859-5r)", Expand(kIsoTable), Fold({{0xD0, 0xEF, 0xB0}}, {0xA1, 0xF1, 0xB5}),
     kCharsetDos, false},
    {kCharsetUtf8, "UTF", "    UTF-8", Utf8Bytes(), Fold({}, {}), kCharsetDos, true},
};

// One row for each CharsetId, in the order of the ids, so that the id is the index.
static_assert(std::size(kSets) == kCharsetCount, "a character set without its row, or a row without its id");
constexpr bool RowsInIdOrder() {
    for (int i = 0; i < kCharsetCount; ++i) {
        if (kSets[i].id != i || kSets[i].nextOnF8 >= kCharsetCount) return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "the rows stand in the order of their ids and F8 leads to a set that exists");
// F8 from DOS comes back to DOS.
constexpr bool F8CycleClosesAtDos() {
    uint8_t c = kSets[kCharsetDos].nextOnF8;
    for (int steps = 1; steps < kCharsetCount && c != kCharsetDos; ++steps) c = kSets[c].nextOnF8;
    return c == kCharsetDos;
}
static_assert(F8CycleClosesAtDos(), "F8 from DOS returns to DOS");

// The CP 866 look of the code points that have one, in two ranges: U+0000 to
// U+07FF (Latin, Cyrillic, the two-byte forms) and U+2000 to U+25FF
// (punctuation, mathematical signs, box drawing and blocks). 0 stands for no
// look. The no-break space shows as a blank, as in the 8-bit sets; the
// typographic quotes, dashes and the ellipsis as their ASCII look-alikes.
constexpr char32_t kLowEnd = 0x800;
constexpr char32_t kHighStart = 0x2000;
constexpr char32_t kHighEnd = 0x2600;
using LowTable = std::array<uint8_t, kLowEnd>;
using HighTable = std::array<uint8_t, kHighEnd - kHighStart>;

struct LookAlike {
    char32_t cp;
    uint8_t ch;
};
constexpr LookAlike kLookAlikes[] = {
    {0x00A0, ' '},  {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201B, '\''}, {0x201C, '"'},
    {0x201D, '"'},  {0x201E, '"'},  {0x201F, '"'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},
    {0x2013, '-'},  {0x2014, '-'},  {0x2015, '-'},  {0x2212, '-'},  {0x2026, '.'},
};

constexpr LowTable MakeLow() {
    LowTable t{};
    for (char32_t c = 0x20; c < 0x7F; ++c) t[c] = static_cast<uint8_t>(c);
    for (int b = 0x80; b < 0x100; ++b) {
        const char32_t cp = kCp866ToUnicode[b];
        if (cp < kLowEnd) t[cp] = static_cast<uint8_t>(b);
    }
    for (const LookAlike& l : kLookAlikes) {
        if (l.cp < kLowEnd) t[l.cp] = l.ch;
    }
    return t;
}

constexpr HighTable MakeHigh() {
    HighTable t{};
    for (int b = 0x80; b < 0x100; ++b) {
        const char32_t cp = kCp866ToUnicode[b];
        if (cp >= kHighStart && cp < kHighEnd) t[cp - kHighStart] = static_cast<uint8_t>(b);
    }
    for (const LookAlike& l : kLookAlikes) {
        if (l.cp >= kHighStart && l.cp < kHighEnd) t[l.cp - kHighStart] = l.ch;
    }
    return t;
}

constexpr LowTable kLowLook = MakeLow();
constexpr HighTable kHighLook = MakeHigh();

constexpr FileChar kBadByte{kSubstituteChar, 1, true};

// The letters and frames that the detection counts, each list in its set.
constexpr uint8_t kDosLetters[] = {0xA0, 0xA2, 0xA5, 0xA8, 0xAA, 0xAB, 0xAD, 0xAE, 0xE1};
constexpr uint8_t kWinLetters[] = {0xE5, 0xE8, 0xEA, 0xEB, 0xED, 0xEE, 0xF0, 0xF1, 0xF2};
constexpr uint8_t kKoiLetters[] = {0xC1, 0xC5, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF, 0xD2, 0xD3};
constexpr uint8_t kDosFrames[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xC4, 0xCD, 0xBA, 0xB3};
constexpr uint8_t kKoiFrames[] = {0x90, 0x91, 0x92, 0x8D, 0x8C, 0x8E, 0x8F, 0x8B, 0x80, 0xA0, 0xA1, 0x81};

template <size_t N>
uint32_t SumOf(const uint16_t (&counts)[256], const uint8_t (&list)[N]) {
    uint32_t sum = 0;
    for (uint8_t b : list) sum += counts[b];
    return sum;
}

uint8_t Known(uint8_t charset) {
    return charset < kCharsetCount ? charset : static_cast<uint8_t>(kCharsetDos);
}

}  // namespace

constinit const std::array<uint8_t, 0x800> kUtf8TwoByteLook = MakeLow();

const char* CharsetShortName(uint8_t charset) { return kSets[Known(charset)].shortName; }

const char* CharsetMenuName(uint8_t charset) { return kSets[Known(charset)].menuName; }

bool IsMultiByte(uint8_t charset) { return kSets[Known(charset)].multiByte; }

bool CodePointToCp866(char32_t cp, uint8_t& out) {
    uint8_t ch = 0;
    if (cp < kLowEnd) {
        ch = kLowLook[cp];
    } else if (cp >= kHighStart && cp < kHighEnd) {
        ch = kHighLook[cp - kHighStart];
    }
    if (ch == 0) return false;
    out = ch;
    return true;
}

// The shortest forms only (RFC 3629): no over-long forms, no surrogates,
// nothing above U+10FFFF.
int DecodeUtf8CodePoint(const uint8_t* p, const uint8_t* end, char32_t& cp) {
    const uint8_t lead = p[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    int more = 0;
    char32_t value = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    const std::ptrdiff_t available = end - p - 1;
    for (int i = 1; i <= more; ++i) {
        if (i > available) return 0;
        const uint8_t c = p[i];
        if (c < low || c > high) return -1;
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (c & 0x3F);
    }
    cp = value;
    return more + 1;
}

// A byte that cannot start or continue a valid sequence is one substitute
// cell, and decoding goes on at the next byte.
FileChar DecodeUtf8Long(const uint8_t* p, const uint8_t* end) {
    char32_t cp = 0;
    const int length = DecodeUtf8CodePoint(p, end, cp);
    if (length < 0) return kBadByte;
    if (length == 0) return FileChar{kSubstituteChar, 0, true};
    uint8_t ch = 0;
    if (CodePointToCp866(cp, ch)) return FileChar{ch, static_cast<uint8_t>(length), false};
    return FileChar{kSubstituteChar, static_cast<uint8_t>(length), true};
}

// Four bytes led by F1h, F2h or F3h below F3h B0h encode the planes 4 to 13,
// where no character is assigned. Such a sequence is valid UTF-8 but proves
// nothing: it is what four Russian letters of CP 866 make (ёлка: F1 AB AA A0).
bool InEmptyPlanes(const uint8_t* p) {
    return (p[0] == 0xF1 || p[0] == 0xF2) || (p[0] == 0xF3 && p[1] < 0xB0);
}

Utf8Evidence CountUtf8Evidence(const uint8_t* data, size_t length) {
    Utf8Evidence e;
    const uint8_t* p = data;
    const uint8_t* const end = data + length;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const FileChar c = DecodeUtf8Char(p, end);
        if (c.length == 0) break;  // cut by the end: proves nothing either way
        if (c.length == 1 || (c.length == 4 && InEmptyPlanes(p))) {
            ++e.malformed;
            ++p;
            continue;
        }
        ++e.multiByte;
        p += c.length;
    }
    return e;
}

bool LooksLikeUtf8(const uint8_t* data, size_t length) {
    const Utf8Evidence e = CountUtf8Evidence(data, length);
    if (e.malformed == 0) return e.multiByte > 0;
    return e.multiByte >= kLeastUtf8WithStrays && e.multiByte >= uint64_t{kUtf8PerStrayByte} * e.malformed;
}

uint8_t ChooseCharset(const uint8_t* data, size_t length, bool guess8Bit, uint8_t current, uint8_t last8Bit) {
    if (LooksLikeUtf8(data, length)) return kCharsetUtf8;
    if (guess8Bit) return GuessCharset(data, length);
    if (current < kCharsetCount && !IsMultiByte(current)) return current;
    return last8Bit < kCharsetCount && !IsMultiByte(last8Bit) ? last8Bit : uint8_t{kCharsetDos};
}

const uint8_t* Cp866Table(uint8_t charset) {
    return kSets[Known(charset)].toCp866.data();
}

const uint8_t* FoldTable(uint8_t charset) {
    return kSets[Known(charset)].fold.data();
}

uint8_t GuessCharset(const uint8_t* data, size_t length) {
    if (length == 0) return kCharsetDos;
    // The block is at most 25,000 bytes, so 16-bit counters cannot overflow
    // there; a longer run saturates rather than wraps.
    uint16_t counts[256] = {};
    for (size_t i = 0; i < length; ++i) {
        uint16_t& c = counts[data[i]];
        if (c != 0xFFFF) ++c;
    }
    const uint32_t dosLetters = SumOf(counts, kDosLetters);
    const uint32_t winLetters = SumOf(counts, kWinLetters);
    const uint32_t koiLetters = SumOf(counts, kKoiLetters);
    const uint32_t dosFrames = SumOf(counts, kDosFrames);
    const uint32_t koiFrames = SumOf(counts, kKoiFrames);
    // Ties never give WIN, and a tie between DOS and KOI gives DOS.
    if (winLetters > dosLetters && winLetters > koiLetters) return kCharsetWin;
    return dosLetters + dosFrames >= koiLetters + koiFrames ? kCharsetDos : kCharsetKoi;
}

void DetectCharset(const uint8_t* block, size_t length, uint8_t& charset) {
    charset = ChooseCharset(block, length, true, charset, kCharsetDos);
}

void CycleCharset(uint8_t& charset) { charset = charset < kCharsetCount ? kSets[charset].nextOnF8 : kCharsetDos; }

void SelectCharset(uint8_t& charset, uint8_t chosen) {
    if (chosen >= kCharsetCount) return;
    charset = chosen;
}

}  // namespace morlanta
