/*
 * Searches the text left after styling sequences are taken out, and reports matches at the file's
 * own offsets. FindStripped has Strip fill a text buffer and a parallel map of block offsets,
 * scans that text with the UTF-8 or the 8-bit scan, and translates each hit back through the map.
 * Both buffers live in the caller's StrippedBlock, so repeated calls on one block share a single
 * strip.
 */
#include "navigation/search_strip.h"

#include <algorithm>

#include "files/charsets.h"
#include "files/file_window.h"
#include "navigation/search_utf8.h"
#include "view/sgr_filter.h"

namespace morlanta {

namespace {

void Strip(StrippedBlock& s, const uint8_t* data, FilePos start, uint32_t length, bool final, bool utf8) {
    // The length compared is the one passed in, before the cap at kBlockSize.
    if (s.data == data && s.start == start && s.length == length && s.final == final) return;
    if (!s.text) {
        s.text = std::make_unique<uint8_t[]>(kBlockSize);
        s.from = std::make_unique<uint32_t[]>(kBlockSize);
    }
    size_t used = 0;
    const size_t n = std::min<size_t>(length, kBlockSize);
    s.textLength = StripStyleSequences(data, n, utf8, final, s.text.get(), s.from.get(), used);
    s.data = data;
    s.start = start;
    s.length = length;
    s.final = final;
}

// Whether a character of the stripped text is a word character; `before`:
// the one that ends at `at`, else the one that starts there.
bool WordCharAt(const uint8_t* text, size_t at, size_t length, bool before, bool utf8, uint8_t charset) {
    // Besides making the text's edges separators, this keeps at - 1 from wrapping below zero.
    if (before ? at == 0 : at >= length) return false;
    if (!utf8) return IsSearchWordChar(ToCp866(charset, text[before ? at - 1 : at]));
    size_t first = at;
    // With at = 6 after a two-byte character, the step back from byte 5 is 1, so decoding starts
    // at 4.
    if (before) first = at - 1 - static_cast<size_t>(Utf8BackToStart(text + at - 1, text, text + length));
    const FileChar c = DecodeUtf8Char(text + first, text + length);
    // Letters beyond CP 866 (the two-byte forms and the scripts of three
    // bytes) count as word characters, as the plain search has them.
    if (c.substitute) return c.length >= 2;
    return IsSearchWordChar(c.ch);
}

}  // namespace

bool StrippedWholeWord(const SearchPattern& p, const uint8_t* text, size_t at, size_t bytes, size_t length,
                       uint8_t charset) {
    return !WordCharAt(text, at, length, true, p.utf8, charset) &&
           !WordCharAt(text, at + bytes, length, false, p.utf8, charset);
}

long FindStripped(StrippedBlock& s, const SearchPattern& p, const uint8_t* data, FilePos start, uint32_t length,
                  bool final, size_t from, StrippedWordTest wholeWord, uint8_t charset) {
    Strip(s, data, start, length, final, p.utf8);
    const uint32_t* map = s.from.get();
    const uint8_t* text = s.text.get();
    // The map ascends: with offsets 10, 11, 15 and from = 12, the scan starts at index 2.
    size_t at = static_cast<size_t>(std::lower_bound(map, map + s.textLength, static_cast<uint32_t>(from)) - map);
    while (at < s.textLength) {
        const long found = p.utf8 ? FindUtf8InBlock(p, text, at, s.textLength) : FindInBlock(p, text, at, s.textLength);
        if (found < 0) return -1;
        const size_t m = static_cast<size_t>(found);
        const size_t bytes = p.utf8 ? static_cast<size_t>(Utf8MatchBytes(p, text, m, s.textLength))
                                    : static_cast<size_t>(p.length);
        if (wholeWord == nullptr || wholeWord(p, text, m, bytes, s.textLength, charset)) {
            s.matchPos = start + map[m];
            // Kept bytes from offsets 10, 13 and 14 give 14 + 1 - 10 = 5 file bytes, though the
            // text match has 3.
            s.matchLength = map[m + bytes - 1] + 1 - map[m];
            return static_cast<long>(map[m]);
        }
        // One byte on, not past the match, so an overlapping occurrence is still tried.
        at = m + 1;
    }
    return -1;
}

}  // namespace morlanta
