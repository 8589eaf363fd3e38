// The five Cyrillic character sets: their names, the tables that turn each into CP 866, the case fold of the search, and the guess of a new file's set.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

enum CharsetId : uint8_t { kCharsetDos = 0, kCharsetWin = 1, kCharsetKoi = 2, kCharsetMac = 3, kCharsetIso = 4 };
constexpr int kCharsetCount = 5;

// "DOS", "WIN", "KOI", "MAC", "ISO".
const char* CharsetShortName(uint8_t charset);
// The CP 866 form of a byte of the file in the given set.
uint8_t ToCp866(uint8_t charset, uint8_t b);
// The 256-entry table of a set (identity for DOS).
const uint8_t* Cp866Table(uint8_t charset);
// The search's case fold of a byte of the file in the given set.
uint8_t UpperForSearch(uint8_t charset, uint8_t b);
// Guesses the set of the bytes of the block and stores it in the settings.
void DetectCharset(Viewer& v);
// DOS -> WIN -> KOI -> DOS (any other set goes to DOS).
void CycleCharset(Viewer& v);

}  // namespace morlanta
