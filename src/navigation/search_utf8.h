// The search in a UTF-8 file: the pattern, typed in CP 866, is compared
// character by character with the file's characters as the page shows them,
// both folded by the DOS rule; a match starts and ends at character bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "navigation/search_scan.h"

namespace morlanta {

// Builds the pattern for a UTF-8 file (utf8 set): chars and any as for the
// 8-bit sets; key[b] is 1 for each byte that ends a character the pattern can
// start with (the anchors of the scan), and firstBytes lists them.
void PrepareUtf8Pattern(SearchPattern& p, const uint8_t* text, int length, bool matchCase, bool mask);

// The first offset in data[from, length) where a character starts that begins
// a match lying whole inside the block; -1 when there is none.
long FindUtf8InBlock(const SearchPattern& p, const uint8_t* data, size_t from, size_t length);

// The bytes that the match at data[at] takes (at least 1).
int Utf8MatchBytes(const SearchPattern& p, const uint8_t* data, size_t at, size_t length);

// The CP 866 character the search compares a UTF-8 file character as, or
// false for a substitute (which only "?" of the mask matches). `length` gets
// the bytes of the character (0: cut by `end`).
bool Utf8SearchChar(const uint8_t* p, const uint8_t* end, bool matchCase, uint8_t& ch, int& length);

// Whether a character without a CP 866 look (its bytes, as the decoder took
// them) counts as a word character for Whole Words.
bool Utf8SubstituteIsWordChar(const uint8_t* bytes, int length);

}  // namespace morlanta
