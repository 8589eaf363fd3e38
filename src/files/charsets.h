// The character sets of the file: the five Cyrillic 8-bit sets and UTF-8, their names, the tables that turn each into CP 866, the case fold of the search, and the guess of a new file's set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

enum CharsetId : uint8_t {
    kCharsetDos = 0,
    kCharsetWin = 1,
    kCharsetKoi = 2,
    kCharsetMac = 3,
    kCharsetIso = 4,
    kCharsetUtf8 = 5,
};
constexpr int kCharsetCount = 6;

// The CP 866 cell shown for a UTF-8 character that CP 866 has no glyph for and
// for each byte that is not part of a valid sequence: the DOS "substitute"
// control, whose glyph (an arrow) no character of a UTF-8 text shows as.
constexpr uint8_t kSubstituteChar = 0x1A;

// "DOS", "WIN", "KOI", "MAC", "ISO", "UTF" (the top line). An unknown value names DOS.
const char* CharsetShortName(uint8_t charset);
// The items of the character-set menu, leading blanks included.
const char* CharsetMenuName(uint8_t charset);
// A set whose characters may take more than one byte (UTF-8). An unknown
// value reads as DOS.
bool IsMultiByte(uint8_t charset);

// The 256-entry table of a set: entry b is the CP 866 character shown for the
// file byte b (bytes below 80h map to themselves; identity for DOS). An
// unknown set reads as DOS. The tables are constant data, so a scan can index
// them directly. For UTF-8, whose characters take several bytes, the table
// is only the look of a byte taken alone: ASCII as itself, every other byte
// as a letter (what the context rules of highlighting want to know).
const uint8_t* Cp866Table(uint8_t charset);
// The CP 866 form of a byte of the file in the given set.
inline uint8_t ToCp866(uint8_t charset, uint8_t b) { return Cp866Table(charset)[b]; }

// One character of the file: the CP 866 character it shows as and how many
// bytes of the file it takes. Every conversion of the file's text to the
// screen's goes through here. In the 8-bit sets a character is one byte; in
// UTF-8 one to four. `substitute` marks a UTF-8 character without a CP 866
// look and a byte outside any valid sequence (ch is then kSubstituteChar).
// A length of 0 says that a valid UTF-8 sequence begins at p but runs past
// `end`: the rest of it lies beyond the bytes given.
struct FileChar {
    uint8_t ch;
    uint8_t length;
    bool substitute;
};
// The CP 866 look of the code points below U+0800 (0: none), for the
// decoding of the two-byte forms in line.
extern const std::array<uint8_t, 0x800> kUtf8TwoByteLook;
// The code point of the UTF-8 sequence at p (p < end) and its length in
// bytes; 0 when a valid sequence runs past `end`, -1 when the byte at p
// begins none (it stands alone).
int DecodeUtf8CodePoint(const uint8_t* p, const uint8_t* end, char32_t& cp);
// UTF-8 at p (p < end), the forms of three and four bytes and every fault.
FileChar DecodeUtf8Long(const uint8_t* p, const uint8_t* end);
// UTF-8 at p (p < end). ASCII and the two-byte forms (Cyrillic, Latin-1)
// are decoded here in line; the page builder calls this for every character.
inline FileChar DecodeUtf8Char(const uint8_t* p, const uint8_t* end) {
    const uint8_t lead = p[0];
    if (lead < 0x80) return FileChar{lead, 1, false};
    if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
        const uint8_t ch = kUtf8TwoByteLook[static_cast<size_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F))];
        return ch != 0 ? FileChar{ch, 2, false} : FileChar{kSubstituteChar, 2, true};
    }
    return DecodeUtf8Long(p, end);
}
// The character of the file at p in the given set; `end` must lie beyond `p`.
inline FileChar DecodeFileChar(uint8_t charset, const uint8_t* p, const uint8_t* end) {
    if (*p < 0x80) return FileChar{*p, 1, false};
    if (IsMultiByte(charset)) return DecodeUtf8Char(p, end);
    return FileChar{Cp866Table(charset)[*p], 1, false};
}
// A byte that continues a UTF-8 sequence (10xxxxxx).
inline bool IsUtf8Continuation(uint8_t b) { return (b & 0xC0) == 0x80; }
// The length of the UTF-8 sequence a byte begins: 1 for ASCII, 2 to 4 for a
// lead byte of the shortest forms, 0 for a byte that begins none.
inline int Utf8LengthOfLead(uint8_t b) {
    if (b < 0x80) return 1;
    if (b < 0xC2) return 0;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    return b < 0xF5 ? 4 : 0;
}
// How many bytes before p the UTF-8 character that holds the byte at p
// starts: 1 to 3 when p continues a valid sequence whose first byte lies that
// far back, no lower than `floor`, and which `end` does not cut; otherwise 0
// (p starts a character, or it is a byte outside any valid sequence).
inline int Utf8BackToStart(const uint8_t* p, const uint8_t* floor, const uint8_t* end) {
    if (!IsUtf8Continuation(*p)) return 0;
    for (int back = 1; back <= 3 && p - floor >= back; ++back) {
        if (IsUtf8Continuation(p[-back])) continue;
        return DecodeUtf8Char(p - back, end).length > back ? back : 0;
    }
    return 0;
}
// The first of the `length` bytes from `at` on that does not continue a
// character, passing over at most three and never onto the last byte: where
// the rows after a cut made inside a character begin.
inline size_t PastUtf8Continuations(const uint8_t* data, size_t at, size_t length) {
    for (int n = 0; n < 3 && at + 1 < length && IsUtf8Continuation(data[at]); ++n) ++at;
    return at;
}
// The CP 866 look of a code point: its CP 866 character, an ASCII look-alike,
// or false when it has none.
bool CodePointToCp866(char32_t cp, uint8_t& out);

// The 256-entry case fold of the search for a set: entry b is the byte the
// file byte b is compared as before its conversion to CP 866. Small letters
// become capitals, and Ё and ё become Е, so that a search that ignores case
// finds е and ё for each other.
const uint8_t* FoldTable(uint8_t charset);
// The search's case fold of a byte of the file in the given set.
inline uint8_t UpperForSearch(uint8_t charset, uint8_t b) { return FoldTable(charset)[b]; }

// What a block tells of UTF-8: its valid multi-byte characters and the bytes
// that are not part of a valid sequence (a four-byte sequence of the empty
// planes counts as one such byte: four CP 866 letters make it). A sequence
// cut by the end of the bytes counts as neither.
struct Utf8Evidence {
    uint32_t multiByte = 0;
    uint32_t malformed = 0;
};
Utf8Evidence CountUtf8Evidence(const uint8_t* data, size_t length);
// A text in UTF-8 may hold a few stray bytes (a log with one Latin-1 byte, a
// file cut and joined): with any, it still reads as UTF-8 when it holds at
// least this many valid multi-byte characters, and this many for each stray
// byte. Texts in the 8-bit sets come nowhere near: a Russian text in CP 866,
// whose letters make the most valid sequences by chance, has about one for
// each eight malformed bytes.
constexpr uint32_t kLeastUtf8WithStrays = 4;
constexpr uint32_t kUtf8PerStrayByte = 20;
// True when the bytes read as UTF-8: at least one valid multi-byte
// character and no stray byte, or as many valid characters as the stray
// bytes allow (above).
bool LooksLikeUtf8(const uint8_t* data, size_t length);
// The 8-bit set that the bytes look like: WIN, KOI or DOS (never MAC, ISO or
// UTF-8); DOS for no bytes.
uint8_t GuessCharset(const uint8_t* data, size_t length);
// The first block of a file seen for the first time: UTF-8 when it looks so
// (whether or not the 8-bit guess is wanted); otherwise, with `guess8Bit`,
// the set GuessCharset finds; otherwise `current` where it is an 8-bit set,
// else `last8Bit` (the last 8-bit set used) where it is one, else DOS. A file
// that is not UTF-8 never takes UTF-8 from the file before it.
uint8_t ChooseCharset(const uint8_t* data, size_t length, bool guess8Bit, uint8_t current, uint8_t last8Bit);
// Guesses the set of the `length` bytes of a block just read at offset 0
// (UTF-8 or an 8-bit set) and makes it the current set `charset`.
void DetectCharset(const uint8_t* block, size_t length, uint8_t& charset);
// The current set `charset` moves on: DOS -> WIN -> KOI -> UTF-8 -> DOS (MAC
// and ISO go to DOS). Nothing is re-read: the caller redraws the page, which
// converts while it draws.
void CycleCharset(uint8_t& charset);
// Makes `chosen` the current set `charset` (0..5; anything else is
// ignored); the caller redraws, as after CycleCharset.
void SelectCharset(uint8_t& charset, uint8_t chosen);

}  // namespace morlanta
