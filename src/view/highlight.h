// Highlighting: the attribute of every cell the page builder writes, chosen
// from the class of the byte shown (numbers, strings, comments, symbols,
// pseudo-graphics, box lines, control bytes) and from the bytes around it;
// visible spaces and the substitutes for 00h and FFh.
#pragma once

#include <cstdint>

#include "view/build_input.h"

namespace morlanta {

// The highlight states of one page build; all clear at every page start.
struct HighlightState {
    bool inComment = false;       // a comment runs to the end of the line
    bool inString = false;        // a quoted string is open
    bool inNumber = false;        // the last classified byte belonged to a number
    bool gapSeen = false;         // hex mode: one blank, TAB or symbol since the number
    bool hexAfterSymbol = false;  // the current byte is a hex digit right after a symbol
    bool quoteInWord = false;     // the bytes before and after the current one are word characters
    bool quoteAfterWord = false;  // the byte before is a word character, the byte after is not
    uint8_t byteBefore = 0;       // the raw byte read before the current one (0 at the page's start)
    bool byteSeen = false;        // a byte has been read on this page
};

// What a classified cell shows.
struct CellLook {
    uint8_t ch;    // the character: the byte itself, or the dot of a visible space, or a substitute
    uint8_t attr;  // the attribute
    bool isSpace;  // a visible space (the cell's cellIsSpace)
};

// The classifier for one pass of the builder over a block: the options and
// attributes are taken once from the build's record, the states live in the
// HighlightState given.
class Highlighter {
public:
    Highlighter(const BuildInput& in, HighlightState& s);

    // Before the byte at `pos` is read; `prevChar` is the last byte read (raw).
    void QuoteContext(uint8_t prevChar, uint32_t pos);
    // The byte b (CP 866, as shown) in screen column `column`; `pos` is the
    // block offset just after b.
    CellLook Classify(uint8_t b, uint32_t pos, uint16_t column);
    // At a line end and where a cut line ends.
    void ResetLineHighlight();

    enum class QuoteRole { InsideWord, Closes, Opens };
    // The role of the quote mark at block offset q.
    QuoteRole QuoteCheck(uint32_t q) const;
    // Whether a string opened by the quote before `pos` closes within reach.
    bool FindClosingQuote(uint32_t pos) const;
    // Hex mode: whether b, just before `pos`, goes on a number.
    bool HexCheck(uint8_t b, uint32_t pos);

private:
    uint8_t At(uint32_t offset) const { return offset < length_ ? data_[offset] : 0; }
    uint8_t Shown(uint8_t raw) const { return table_[raw]; }
    uint8_t StringAttr(uint8_t b) const;
    CellLook Number(uint8_t b);
    bool NumberRules(uint8_t b, uint32_t pos, uint8_t before, uint8_t after);

    HighlightState& s_;
    const uint8_t* data_;
    uint32_t length_;
    const uint8_t* table_;  // the conversion of the current set
    uint16_t cols_;
    uint16_t margin_;
    uint16_t columnOffset_;
    bool wrap_;
    bool filter_;
    bool shiftBar_;
    bool dos_;
    bool visibleSpaces_, comment_, strings_, numbers_, hex_, pseudo_, box_, control_, symbols_;
    uint8_t textAttr_, numberAttr_, commentAttr_, stringAttr_, symbolAttr_, pseudoAttr_, boxAttr_, controlAttr_;
};

// Clears the per-line states: the comment and the number always, the string
// only in UnWrap mode (in Wrap mode a string may go on over a line end).
void ResetLineHighlight(HighlightState& s, bool wrap);

}  // namespace morlanta
