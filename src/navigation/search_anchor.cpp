#include "navigation/search_anchor.h"

#include <array>
#include <cstddef>

#include "files/charsets.h"

namespace morlanta {

namespace {

// Letter frequencies of English (a..z) and Russian (а..я, then ё) in running
// text, per 10,000 bytes: the letters' shares of the letters, times the
// letters' share of the bytes (about 78 %).
constexpr uint16_t kEnglish[26] = {637, 116, 217, 332, 991, 174, 158, 475, 544, 12,  60,  314, 188,
                                   526, 586, 151, 7,   467, 494, 707, 215, 76,  184, 12,  154, 6};
constexpr uint16_t kRussian[32] = {625, 124, 354, 133, 232, 659, 73, 129, 573, 94, 272, 343, 250, 523, 856, 219,
                                   369, 427, 488, 204, 20,  76,  37, 112, 57,  28, 3,   148, 136, 25,  50,  157};
constexpr uint16_t kRussianYo = 3;

// Capitals stand about once for 25 small letters.
constexpr uint16_t Capital(uint16_t small) { return static_cast<uint16_t>(small / 25 + 1); }

struct Frequent {
    char c;
    uint16_t perTenThousand;
};
constexpr Frequent kOthers[] = {
    {' ', 1600}, {'\n', 200}, {'\r', 100}, {'\t', 30}, {',', 100}, {'.', 100}, {'-', 30}, {'"', 25},
    {'\'', 25},  {'(', 15},   {')', 15},   {':', 10},  {';', 10},  {'_', 10},  {'/', 10}, {'=', 10},
    {'!', 8},    {'?', 8},    {'<', 8},    {'>', 8},   {'*', 5},   {'{', 5},   {'}', 5},  {'[', 5},
    {']', 5},    {'+', 4},    {'#', 4},    {'&', 4},   {'%', 3},   {'|', 2},   {'\\', 2}, {'@', 2},
    {'$', 2},    {'`', 1},    {'~', 1},    {'^', 1},
};

constexpr std::array<uint16_t, 256> BuildTable() {
    std::array<uint16_t, 256> t{};
    for (uint16_t& f : t) f = 1;
    for (size_t i = 0; i < 26; ++i) {
        t['a' + i] = kEnglish[i];
        t['A' + i] = Capital(kEnglish[i]);
    }
    for (size_t i = 0; i < 10; ++i) t['0' + i] = 30;
    // CP 866: а..п at A0h, р..я at E0h, А..Я at 80h, ё F1h, Ё F0h.
    for (size_t i = 0; i < 32; ++i) {
        t[i < 16 ? 0xA0 + i : 0xE0 + i - 16] = kRussian[i];
        t[0x80 + i] = Capital(kRussian[i]);
    }
    t[0xF1] = kRussianYo;
    t[0xF0] = Capital(kRussianYo);
    for (size_t b = 0xB0; b <= 0xDF; ++b) t[b] = 2;  // the frame and block graphics
    t[0xFF] = 2;                                    // the no-break space
    for (const Frequent& o : kOthers) t[static_cast<uint8_t>(o.c)] = o.perTenThousand;
    return t;
}

constexpr std::array<uint16_t, 256> kFrequency = BuildTable();

// The bulk comparison takes up to four bytes for a position; one with more is
// chosen only where no other is left.
constexpr uint32_t kTooManyBytes = 1u << 30;

struct Candidate {
    uint32_t rarity = 0;
    SearchAnchor anchor;
};

Candidate Consider(const SearchPattern& p, uint8_t charset, int j) {
    Candidate c;
    c.anchor.offset = j;
    for (int b = 0; b < 256; ++b) {
        if (p.key[b] != p.chars[j]) continue;
        if (c.anchor.count < 4) c.anchor.bytes[c.anchor.count] = static_cast<uint8_t>(b);
        ++c.anchor.count;
        c.rarity += TextFrequency(ToCp866(charset, static_cast<uint8_t>(b)));
    }
    if (c.anchor.count > 4) c.rarity += kTooManyBytes;
    return c;
}

}  // namespace

uint16_t TextFrequency(uint8_t cp866) { return kFrequency[cp866]; }

void ChooseAnchors(SearchPattern& p, uint8_t charset) {
    Candidate best[2];
    int found = 0;
    for (int j = 0; j < p.length; ++j) {
        if (p.any[j]) continue;
        const Candidate c = Consider(p, charset, j);
        if (found == 0 || c.rarity < best[0].rarity) {
            best[1] = best[0];
            best[0] = c;
        } else if (found == 1 || c.rarity < best[1].rarity) {
            best[1] = c;
        }
        ++found;
    }
    p.anchorCount = found < 2 ? found : 2;
    p.anchors[0] = best[0].anchor;
    p.anchors[1] = found > 1 ? best[1].anchor : best[0].anchor;
}

}  // namespace morlanta
