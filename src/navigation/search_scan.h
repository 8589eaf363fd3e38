// The scan of the search: one block of the file against the pattern, with the
// case fold and the character-set conversion precomputed into one 256-entry
// table per set and options, and the places where the pattern cannot stand
// skipped in bulk: the two rarest characters of the pattern (its anchors) are
// compared thirty-two bytes at a time, and the whole pattern only where both
// stand.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morlanta {

constexpr int kSearchMaxLength = 56;

// A position of the pattern that the scan compares in bulk, with the file
// bytes that compare as its character.
struct SearchAnchor {
    int offset = 0;
    uint8_t bytes[4] = {};  // the first four of them
    int count = 0;          // all of them; the bulk comparison takes up to four
};

struct SearchPattern {
    uint8_t key[256];                   // file byte -> the CP 866 character it is compared as
    uint8_t chars[kSearchMaxLength];    // the pattern, folded as the search compares it
    bool any[kSearchMaxLength];         // "?" with the mask on: matches every byte
    int length = 0;
    // UTF-8: the bytes its scan anchors on; firstAny: the first character
    // is "?" (in every set).
    uint8_t firstBytes[256];
    int firstCount = 0;
    bool firstAny = false;
    // The 8-bit sets: the rarest position of the pattern and the next rarest
    // (the same one again when only one character is not "?"); none when
    // every character is "?".
    SearchAnchor anchors[2];
    int anchorCount = 0;
    // A UTF-8 file: the scan of search_utf8 takes the pattern, with key
    // marking the bytes it anchors on and the case fold applied as it reads.
    bool utf8 = false;
    bool matchCase = false;
    // UTF-8: where every form of the first two characters has one length,
    // the bytes that end the second one, secondDistance bytes after the
    // first one's last byte; a candidate needs both (0: the first alone).
    uint8_t secondBytes[4] = {};
    int secondCount = 0;
    int secondDistance = 0;
};

// Builds the tables for a pattern (CP 866, length 1..56) in a set.
void PrepareSearchPattern(SearchPattern& p, const uint8_t* text, int length, uint8_t charset, bool matchCase,
                          bool mask);

// The first offset in data[from, length) where the whole pattern matches with
// all its bytes inside the block; -1 when there is none.
long FindInBlock(const SearchPattern& p, const uint8_t* data, size_t from, size_t length);

// The first place i in [from, end) where data[i + offset] is one of the
// bytes of each anchor (at most four each); the caller makes sure the
// anchors' offsets stay inside the data for every place. -1 when none is.
long FindAnchorPair(const SearchAnchor& a1, const SearchAnchor& a2, const uint8_t* data, size_t from, size_t end);

// Whether the whole pattern matches at data[at]; the caller makes sure it fits.
bool MatchesPlace(const SearchPattern& p, const uint8_t* data, size_t at);

// The 8-bit forms of one pattern in several sets scanned together: at two
// places of the pattern, the bytes that any of the forms takes there. A
// byte belongs when low[its low nibble] & high[its high nibble] is not 0,
// each high nibble that occurs having a bit of its own (so at most eight of
// them), which one vector shuffle tells for 32 bytes.
struct SetsFilter {
    int offset[2] = {};
    uint8_t low[2][16] = {};
    uint8_t high[2][16] = {};
};
// Builds the filter for forms of one length; false where a place's bytes
// take more than eight high nibbles (the forms are then scanned one by one).
bool PrepareSetsFilter(SetsFilter& f, const SearchPattern* const* forms, int count);
// The first place in [from, end) where both places of the filter hold one
// of their bytes; the caller makes sure both offsets stay inside the data.
long FindSetsCandidate(const SetsFilter& f, const uint8_t* data, size_t from, size_t end);

// Word characters of the whole-word test and the word under the mouse (CP 866).
bool IsSearchWordChar(uint8_t c);

}  // namespace morlanta
