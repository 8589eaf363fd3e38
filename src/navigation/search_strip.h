// The search through text whose struck characters and SGR sequences the
// overstrike and colour filter shows as looks: the pattern is compared with
// the text without them (view/sgr_filter strips them), and a match is given
// back as the file's bytes it takes, sequences inside it included. The
// stripped text of the last block is kept, so that the scan that goes on
// after a whole-word test failed does not strip it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/bytes.h"
#include "navigation/search_scan.h"

namespace morlanta {

struct StrippedBlock {
    // The block stripped last (its bytes, file position, length and whether
    // it ends the file), and its text.
    const uint8_t* data = nullptr;
    FilePos start = kNoPos;
    uint32_t length = 0;
    bool final = false;
    size_t textLength = 0;
    // The text and the block offset of each of its bytes: made at the first
    // search with the filter on, a block's worth each.
    std::unique_ptr<uint8_t[]> text;
    std::unique_ptr<uint32_t[]> from;
    // The last match found: its file position and the bytes it takes.
    FilePos matchPos = kNoPos;
    uint32_t matchLength = 0;
};

// Whether the characters around a match in the stripped text let it stand
// as a whole word (the characters beyond the text count as separators).
using StrippedWordTest = bool (*)(const SearchPattern& p, const uint8_t* text, size_t at, size_t bytes, size_t length,
                                  uint8_t charset);
bool StrippedWholeWord(const SearchPattern& p, const uint8_t* text, size_t at, size_t bytes, size_t length,
                       uint8_t charset);

// The first block offset at or after `from` in data[0, length) (a block at
// file position `start`; final: nothing follows it) where the pattern
// matches the stripped text, and passes the whole-word test when one is
// given; -1 when none does. On a match, s.matchPos and s.matchLength tell it.
long FindStripped(StrippedBlock& s, const SearchPattern& p, const uint8_t* data, FilePos start, uint32_t length,
                  bool final, size_t from, StrippedWordTest wholeWord, uint8_t charset);

}  // namespace morlanta
