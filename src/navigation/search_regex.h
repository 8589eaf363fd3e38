// The search by regular expression (PCRE2, compiled to machine code by its
// JIT where the processor allows). The pattern is typed in CP 866 and
// matched against one block of the file at a time:
// - a file in an 8-bit set is read as the characters the page shows: each
//   byte becomes the Unicode character of its CP 866 look in a working
//   buffer of 16-bit units, one unit per byte, so that an offset in the
//   buffer is the offset in the block and [а-я] is the Russian alphabet;
// - a UTF-8 file is matched as UTF-8, invalid sequences taken as they stand.
// Both use Unicode classes and case folding; without Match case Ё and ё
// compare as Е and е, as in the plain search.
//
// A match may run past the end of the block: the block is then matched in
// partial mode, and a match that the block's end cuts gives the position
// where the next block has to start (the carry). A few bytes before the
// first place a match may start come with the block (the context), so that
// ^, \b and the look-behinds see the text before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace morlanta {

// How much work one match may take before it gives up with a message.
struct RegexLimits {
    uint32_t match = 10'000'000;  // backtracking steps at one place
    uint32_t depth = 100'000;     // nested backtracking points
    uint32_t heapKiB = 65'536;    // the interpreter's memory
};

// The block's relation to the file: whether data[0] is the file's first
// byte, and whether data[length] lies past its last.
struct BlockEdges {
    bool fileStart = false;
    bool fileEnd = false;
};

enum class RegexResult {
    Found,    // [first, end) matches
    None,     // no match starts in [from, length)
    Partial,  // none before `first`; a match from `first` may go on past the block: go on from there
    Limit,    // the match gave up at `first` (the message says why)
};

struct RegexHit {
    RegexResult result = RegexResult::None;
    size_t first = 0;
    size_t end = 0;
};

// A message for the user (CP 866, NUL-terminated).
struct RegexMessage {
    char text[160] = {};
};

class RegexSearch {
public:
    RegexSearch();
    ~RegexSearch();
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    // Compiles the pattern (CP 866) for a file in `charset`; false with a
    // message naming what is wrong and where. The same pattern with the same
    // options is not compiled again.
    bool Prepare(const uint8_t* pattern, int length, uint8_t charset, bool matchCase, bool wholeWords,
                 RegexMessage& problem, const RegexLimits& limits = RegexLimits{});

    // The first match that starts in data[from, length); data[0, from) is
    // context only. Whole Words: the characters on both sides of the match
    // (looked at in data, none beyond the file's edges) are no word
    // characters. Limit fills `problem`.
    RegexHit Find(const uint8_t* data, size_t from, size_t length, BlockEdges edges, RegexMessage& problem);

    // The bytes of context a block needs before the first place a match may start.
    size_t ContextBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace morlanta
