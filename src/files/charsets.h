// The five Cyrillic character sets: their names, the tables that turn each into CP 866, the case fold of the search, and the guess of a new file's set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

enum CharsetId : uint8_t { kCharsetDos = 0, kCharsetWin = 1, kCharsetKoi = 2, kCharsetMac = 3, kCharsetIso = 4 };
constexpr int kCharsetCount = 5;

// "DOS", "WIN", "KOI", "MAC", "ISO" (the top line). An unknown value names DOS.
const char* CharsetShortName(uint8_t charset);
// The items of the character-set menu, leading blanks included.
const char* CharsetMenuName(uint8_t charset);

// The 256-entry table of a set: entry b is the CP 866 character shown for the
// file byte b (bytes below 80h map to themselves; identity for DOS). An
// unknown set reads as DOS. The tables are constant data, so a scan can index
// them directly.
const uint8_t* Cp866Table(uint8_t charset);
// The CP 866 form of a byte of the file in the given set.
inline uint8_t ToCp866(uint8_t charset, uint8_t b) { return Cp866Table(charset)[b]; }

// One character of the file: the CP 866 character it shows as and how many
// bytes of the file it takes. Every conversion of the file's text to the
// screen's goes through here, so that a set whose characters take more than
// one byte has one place to be added. For the five sets known now a
// character is always one byte. `end` must lie beyond `p`.
struct FileChar {
    uint8_t ch;
    uint8_t length;
};
inline FileChar DecodeFileChar(uint8_t charset, const uint8_t* p, const uint8_t* /*end*/) {
    return FileChar{Cp866Table(charset)[*p], 1};
}

// The 256-entry case fold of the search for a set: entry b is the byte the
// file byte b is compared as before its conversion to CP 866.
const uint8_t* FoldTable(uint8_t charset);
// The search's case fold of a byte of the file in the given set.
inline uint8_t UpperForSearch(uint8_t charset, uint8_t b) { return FoldTable(charset)[b]; }

// The set that the bytes look like: WIN, KOI or DOS (never MAC or ISO); DOS
// for no bytes.
uint8_t GuessCharset(const uint8_t* data, size_t length);
// Guesses the set of the block that was just read at offset 0 and makes it
// the current set.
void DetectCharset(Viewer& v);
// DOS -> WIN -> KOI -> DOS (MAC and ISO go to DOS). Nothing is re-read:
// the caller redraws the page, which converts while it draws.
void CycleCharset(Viewer& v);
// Makes the given set current (0..4; anything else is ignored); the caller
// redraws, as after CycleCharset.
void SelectCharset(Viewer& v, uint8_t charset);

}  // namespace morlanta
