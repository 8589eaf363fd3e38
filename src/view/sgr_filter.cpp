/*
 * Reads SGR colour sequences and backspace overstrikes out of raw bytes and turns them into styles
 * and VGA attributes, or strips them so that plain text can be compared. At an ESC a caller scans
 * first and hands the length found to ApplySgr, which updates a state that SgrAttr later lays over
 * a cell's base attribute. Colour-cube, grey and 24-bit colours end in the same nearest-colour
 * search. The stripping loop relies on the same two scanners as the page, so both agree on where a
 * sequence ends. Nothing is kept between calls: the colour state belongs to the caller.
 */
#include "view/sgr_filter.h"

#include <cstring>

#include "files/charsets.h"

namespace morlanta {

namespace {

constexpr uint8_t kUnderscore = '_';

// The sixteen VGA text colours as 0xRRGGBB, VGA order (blue first).
constexpr uint32_t kVgaRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// ANSI numbers its eight colours red first, VGA blue first: bits 0 and 2 swap.
uint8_t VgaOfAnsi(int ansi) { return static_cast<uint8_t>(((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2)); }

// The parameters of one sequence, each with the sub-parameters a colon
// joins to it ("38:2::255:0:0"); an empty one counts as 0 but is marked.
constexpr int kMaxParams = 32;
struct Param {
    int value = 0;
    bool empty = true;
    bool sub = false;  // joined to the one before by ":"
};

// Each separator closes one parameter and the end closes the last, so an empty range still yields
// one parameter of 0 (ESC [ m is a reset) and "1;" yields 1 and 0. Parameters past the array's
// size are dropped.
int ReadParams(const uint8_t* p, const uint8_t* end, Param (&out)[kMaxParams]) {
    int n = 0;
    Param cur;
    for (; p < end; ++p) {
        const uint8_t c = *p;
        if (c >= '0' && c <= '9') {
            // A value stops growing once it is above 9999, so it stays at 99999 or less and a long
            // run of digits cannot overflow the int.
            cur.value = cur.value > 9999 ? cur.value : cur.value * 10 + (c - '0');
            cur.empty = false;
            continue;
        }
        if (n < kMaxParams) out[n++] = cur;
        cur = Param{};
        cur.sub = c == ':';
    }
    if (n < kMaxParams) out[n++] = cur;
    return n;
}

uint8_t Clamp255(int v) { return static_cast<uint8_t>(v > 255 ? 255 : v); }

// An extended colour (38 or 48) from the parameters after it: ";5;n",
// ";2;r;g;b" or their colon forms (":2::r:g:b" with the colour space left
// out). Returns how many parameters it took; `colour` is kTextColour when
// they name none.
int ExtendedColour(const Param* p, int left, uint8_t& colour) {
    colour = kTextColour;
    if (left < 1) return 0;
    const bool colon = p[0].sub;
    int taken = 1;
    if (p[0].value == 5) {
        if (left < 2) return taken;
        colour = VgaOfPalette256(p[1].value);
        return 2;
    }
    if (p[0].value != 2) return taken;
    // The colon form may hold the colour space before the three values.
    int first = 1;
    if (colon) {
        // Counts the run joined by colons, the 2 included: ":2:r:g:b" is 4 long with red at index
        // 1, ":2::r:g:b" is 5 long with red at index 2.
        int subs = 1;
        while (subs < left && p[subs].sub) ++subs;
        if (subs >= 5) first = 2;
        taken = subs;
    }
    // Too few values for a colour: the rest is taken whole, so that a stray 1 or 4 is not read as
    // bold or underline.
    if (left < first + 3) return left;
    const uint32_t rgb = static_cast<uint32_t>(Clamp255(p[first].value)) << 16 |
                         static_cast<uint32_t>(Clamp255(p[first + 1].value)) << 8 | Clamp255(p[first + 2].value);
    colour = NearestVgaColour(rgb);
    return colon ? taken : first + 3;
}

// A UTF-8 character's length at p, or 0 when the bytes end inside it.
size_t CharLength(const uint8_t* p, const uint8_t* end, bool utf8) {
    if (!utf8 || *p < 0x80) return 1;
    return DecodeUtf8Char(p, end).length;
}

}  // namespace

// For 0xFF0000 the distance to 0xAA0000 is 85 squared, 7225, and to 0xFF5555 twice that, so the
// result is 4.
uint8_t NearestVgaColour(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF), b = static_cast<int>(rgb & 0xFF);
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 16; ++i) {
        const int dr = static_cast<int>(kVgaRgb[i] >> 16 & 0xFF) - r;
        const int dg = static_cast<int>(kVgaRgb[i] >> 8 & 0xFF) - g;
        const int db = static_cast<int>(kVgaRgb[i] & 0xFF) - b;
        const long d = static_cast<long>(dr) * dr + static_cast<long>(dg) * dg + static_cast<long>(db) * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

uint8_t VgaOfPalette256(int index) {
    if (index < 0 || index > 255) return kTextColour;
    if (index < 8) return VgaOfAnsi(index);
    if (index < 16) return static_cast<uint8_t>(VgaOfAnsi(index - 8) | 8);
    if (index < 232) {
        static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
        // The colour cube is a three-digit number in base 6, red first: 196 - 16 = 180 gives the
        // levels 5, 0, 0, that is 0xFF0000.
        const int i = index - 16;
        const uint32_t rgb = static_cast<uint32_t>(kLevels[i / 36]) << 16 | static_cast<uint32_t>(kLevels[i / 6 % 6]) << 8 |
                             static_cast<uint32_t>(kLevels[i % 6]);
        return NearestVgaColour(rgb);
    }
    // The greys run from 8 (index 232) to 238 (index 255). Index 244 gives 128, closer to 170 than
    // to 85, hence VGA 7.
    const uint32_t v = static_cast<uint32_t>(8 + 10 * (index - 232));
    return NearestVgaColour(v << 16 | v << 8 | v);
}

SeqScan ScanSgrSequence(const uint8_t* data, size_t at, size_t end) {
    const size_t limit = end - at > kSgrMaxLength ? at + kSgrMaxLength : end;
    if (at + 1 >= limit) return {end - at >= kSgrMaxLength ? SeqKind::NotSgr : SeqKind::CutOff, 0};
    if (data[at + 1] != '[') return {};
    for (size_t p = at + 2; p < limit; ++p) {
        const uint8_t c = data[p];
        if ((c >= '0' && c <= '9') || c == ';' || c == ':') continue;
        if (c == 'm') return {SeqKind::Sgr, static_cast<uint16_t>(p + 1 - at)};
        return {};  // another final byte, a private marker, an intermediate or a byte of no sequence
    }
    // After 64 bytes without an "m" more input cannot make it a sequence, so it is NotSgr; with
    // fewer, the bytes ran out first and the answer may change once more are there.
    return {limit < end || limit - at >= kSgrMaxLength ? SeqKind::NotSgr : SeqKind::CutOff, 0};
}

void ApplySgr(SgrState& s, const uint8_t* seq, size_t length) {
    // ESC, "[" and "m" are the least a sequence has; below that the range handed to ReadParams
    // would end before it starts.
    if (length < 3) return;
    Param params[kMaxParams];
    const int n = ReadParams(seq + 2, seq + length - 1, params);
    for (int i = 0; i < n; ++i) {
        const int v = params[i].value;
        // Without this skip "4:1" would set bold as well as underline.
        if (params[i].sub) continue;  // a sub-parameter of one not known
        if (v == 0) {
            s = SgrState{};
        } else if (v == 1) {
            s.style |= kStyleBold;
        } else if (v == 4) {
            s.style |= kStyleUnderline;
        } else if (v == 7) {
            s.reverse = true;
        } else if (v == 22) {
            s.style &= static_cast<uint8_t>(~kStyleBold);
        } else if (v == 24) {
            s.style &= static_cast<uint8_t>(~kStyleUnderline);
        } else if (v == 27) {
            s.reverse = false;
        } else if (v >= 30 && v <= 37) {
            s.fg = VgaOfAnsi(v - 30);
        } else if (v >= 40 && v <= 47) {
            s.bg = VgaOfAnsi(v - 40);
        } else if (v >= 90 && v <= 97) {
            s.fg = static_cast<uint8_t>(VgaOfAnsi(v - 90) | 8);
        } else if (v >= 100 && v <= 107) {
            s.bg = static_cast<uint8_t>(VgaOfAnsi(v - 100) | 8);
        } else if (v == 39) {
            s.fg = kTextColour;
        } else if (v == 49) {
            s.bg = kTextColour;
        } else if (v == 38 || v == 48) {
            uint8_t colour = kTextColour;
            // Steps over what the colour used: in "38;5;196;1" two parameters are taken, the
            // foreground becomes 4, and the loop goes on at the 1, which sets bold.
            i += ExtendedColour(params + i + 1, n - i - 1, colour);
            if (colour != kTextColour) (v == 38 ? s.fg : s.bg) = colour;
        }
    }
}

uint8_t SgrAttr(const SgrState& s, uint8_t base) {
    // The base colours are filled in before the swap, so reverse works on plain text too: base
    // 0x1B with no colour set gives 0xB1.
    uint8_t fg = s.fg == kTextColour ? static_cast<uint8_t>(base & 0x0F) : s.fg;
    uint8_t bg = s.bg == kTextColour ? static_cast<uint8_t>(base >> 4) : s.bg;
    if (s.reverse) {
        const uint8_t t = fg;
        fg = bg;
        bg = t;
    }
    return static_cast<uint8_t>(bg << 4 | fg);
}

// Walks the chain one BS and character at a time, with `shown` following the character that stays
// visible. For "_ BS X BS X" the first step underlines and moves `shown` to 2, the second finds
// the same X and adds bold, and the length is 5.
StruckChar ScanOverstrike(const uint8_t* data, size_t at, size_t charLength, size_t end, bool utf8) {
    StruckChar r;
    size_t p = at + charLength;
    size_t shown = 0, shownLength = charLength;
    // Only printable characters are struck: a control byte keeps its own meaning.
    const auto printable = [](uint8_t b) { return b >= 0x20 && b != 0x7F; };
    if (!printable(data[at])) {
        r.length = r.shownLength = static_cast<uint16_t>(charLength);
        return r;
    }
    for (;;) {
        if (p >= end) {
            r.cutOff = true;
            break;
        }
        if (data[p] != kBackspace) break;
        if (p + 1 >= end) {
            r.cutOff = true;
            break;
        }
        const size_t n = CharLength(data + p + 1, data + end, utf8);
        if (n == 0) {
            r.cutOff = true;
            break;
        }
        const uint8_t* was = data + at + shown;
        const uint8_t* next = data + p + 1;
        if (!printable(*next)) break;
        // Equality is tested before the underscore cases, so "_ BS _" is a bold underscore and not
        // an underlined one.
        if (n == shownLength && std::memcmp(next, was, n) == 0) {
            r.style |= kStyleBold;
        } else if (shownLength == 1 && *was == kUnderscore) {
            r.style |= kStyleUnderline;
            shown = p + 1 - at;
            shownLength = n;
        } else if (n == 1 && *next == kUnderscore) {
            r.style |= kStyleUnderline;
        } else {
            break;  // a BS of its own: it shows as the text filter has it
        }
        p += 1 + n;
    }
    r.length = static_cast<uint16_t>(p - at);
    r.shown = static_cast<uint16_t>(shown);
    r.shownLength = static_cast<uint16_t>(shownLength);
    return r;
}

bool HoldsStyleSequences(const uint8_t* data, size_t length) {
    // The bounds keep a neighbour on both sides of i, so data shorter than three bytes gives
    // false.
    for (size_t i = 1; i + 1 < length; ++i) {
        const uint8_t c = data[i];
        if (c == kBackspace) {
            const uint8_t before = data[i - 1], after = data[i + 1];
            // A space struck over with a space does not count, since `before` must be above 0x20.
            if (before > 0x20 && (before == after || before == kUnderscore)) return true;
        } else if (c == '[' && data[i - 1] == kEscape) {
            if (ScanSgrSequence(data, i - 1, length).kind == SeqKind::Sgr) return true;
        }
    }
    return false;
}

// Both output arrays need room for `length` entries. With `final`, "X BS X Y" gives the text "XY"
// with the offsets 0 and 3.
size_t StripStyleSequences(const uint8_t* data, size_t length, bool utf8, bool final, uint8_t* text, uint32_t* from,
                           size_t& used) {
    size_t out = 0;
    size_t p = 0;
    while (p < length) {
        const uint8_t c = data[p];
        if (c == kEscape) {
            const SeqScan seq = ScanSgrSequence(data, p, length);
            if (seq.kind == SeqKind::Sgr) {
                p += seq.length;
                continue;
            }
            // With `final` no more bytes will come, so the cut ESC falls through and is kept as an
            // ordinary character.
            if (seq.kind == SeqKind::CutOff && !final) break;
        }
        size_t n = CharLength(data + p, data + length, utf8);
        if (n == 0) {
            if (!final) break;
            n = 1;
        }
        const StruckChar s = ScanOverstrike(data, p, n, length, utf8);
        // A printable character at the very end counts as cut, as a BS may follow: "ab" without
        // `final` keeps the a and sets `used` to 1. At p == 0 it is taken all the same, so that a
        // chain filling the whole buffer still moves `used` forward.
        if (s.cutOff && !final && p > 0) break;
        for (size_t k = 0; k < s.shownLength; ++k) {
            text[out] = data[p + s.shown + k];
            // A struck character's first byte stands at the start of its
            // strokes, where the page builder reads it.
            from[out] = static_cast<uint32_t>(k == 0 ? p : p + s.shown + k);
            ++out;
        }
        p += s.length;
    }
    used = p;
    return out;
}

}  // namespace morlanta
