// The classifier of highlighting. Rules are tried in a fixed order and the
// first that applies decides; the states carry a comment, a string or a
// number from one byte to the next. Context bytes are read from the block:
// the raw bytes around the current one, converted to CP 866 where a word or
// symbol class decides about a quote mark.
#include "view/highlight.h"

#include "files/charsets.h"
#include "view/byte_classes.h"

namespace morlanta {

namespace {

constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kMiddleDot = 0xFA;

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool IsHexDigit(uint8_t b) { return IsDigit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'); }
bool IsPseudoGraphic(uint8_t b) { return (b >= 0xB0 && b <= 0xB2) || (b >= 0xDB && b <= 0xDF); }
bool IsBoxLine(uint8_t b) { return b >= 0xB3 && b <= 0xDA; }
bool IsQuote(uint8_t b) { return b == '"' || b == '\''; }
// A blank or a symbol: what may end a number.
bool EndsNumber(uint8_t b) { return b <= kSpace || IsSymbolByte(b); }

}  // namespace

void ResetLineHighlight(HighlightState& s, bool wrap) {
    s.inComment = false;
    s.inNumber = false;
    s.gapSeen = false;
    if (!wrap) s.inString = false;
}

Highlighter::Highlighter(const BuildInput& in, HighlightState& s)
    : s_(s),
      data_(in.block.data),
      length_(in.block.length),
      table_(Cp866Table(in.options.charset)),
      cols_(in.geometry.cols),
      margin_(in.options.leftMargin < 20 ? in.options.leftMargin : uint16_t{20}),
      columnOffset_(in.geometry.columnOffset),
      wrap_(in.options.wrap),
      filter_(in.options.textFilter),
      shiftBar_(in.options.shiftBarShown),
      dos_(in.options.charset == kCharsetDos),
      visibleSpaces_(in.options.visibleSpaces),
      comment_(in.options.hlComment),
      strings_(in.options.hlStrings),
      numbers_(in.options.hlNumbers),
      hex_(in.options.hlHex),
      pseudo_(in.options.hlPseudoGraphic),
      box_(in.options.hlBoxLine),
      control_(in.options.hlControl),
      symbols_(in.options.hlSymbols),
      textAttr_(in.colours.text),
      numberAttr_(in.colours.number),
      commentAttr_(in.colours.comment),
      stringAttr_(in.colours.string),
      symbolAttr_(in.colours.symbol),
      pseudoAttr_(in.colours.pseudo),
      boxAttr_(in.colours.box),
      controlAttr_(in.colours.control) {}

void Highlighter::ResetLineHighlight() {
    morlanta::ResetLineHighlight(s_, wrap_);
}

void Highlighter::QuoteContext(uint8_t prevChar, uint32_t pos) {
    // At the page's first byte the byte before it has not been read.
    s_.byteBefore = s_.byteSeen ? prevChar : 0;
    s_.byteSeen = true;
    const bool before = IsWordByte(Shown(s_.byteBefore));
    const bool after = pos + 1 < length_ && IsWordByte(Shown(data_[pos + 1]));
    s_.quoteInWord = before && after;
    s_.quoteAfterWord = before && !after;
}

Highlighter::QuoteRole Highlighter::QuoteCheck(uint32_t q) const {
    const uint8_t before = q > 0 ? Shown(data_[q - 1]) : 0;
    const uint8_t after = Shown(At(q + 1));
    if (IsWordByte(before)) return IsWordByte(after) ? QuoteRole::InsideWord : QuoteRole::Closes;
    if (before != kSpace) return QuoteRole::Closes;
    if (IsWordByte(after) || IsQuote(after) || !EndsNumber(after)) return QuoteRole::Opens;
    return QuoteRole::Closes;
}

bool Highlighter::FindClosingQuote(uint32_t pos) const {
    uint32_t start = pos;
    for (int furtherLines = 0;; ++furtherLines) {
        // The rest of the line when its end is near, else a row's width.
        uint32_t lineEnd = start;
        const uint32_t reach = start + 2u * cols_ < length_ ? start + 2u * cols_ : length_;
        while (lineEnd < reach && data_[lineEnd] != kLf) ++lineEnd;
        const bool atLineEnd = lineEnd < reach;
        uint32_t end = lineEnd;
        if (!atLineEnd) {
            end = start + (cols_ > 0 ? cols_ - 1u : 0u);
            if (end > length_) end = length_;
        }
        for (uint32_t i = start; i < end; ++i) {
            if (!IsQuote(data_[i])) continue;
            const QuoteRole role = QuoteCheck(i);
            if (role == QuoteRole::InsideWord) continue;
            return role == QuoteRole::Closes;
        }
        // In Wrap mode a string may close up to three lines further down.
        if (!wrap_ || !atLineEnd || furtherLines == 3) return false;
        start = lineEnd + 1;
    }
}

bool Highlighter::HexCheck(uint8_t b, uint32_t pos) {
    if (b == kSpace || b == kTab || (!s_.hexAfterSymbol && IsSymbolByte(b))) {
        s_.gapSeen = !s_.gapSeen;
        return false;
    }
    s_.gapSeen = false;
    if (!IsHexDigit(b)) return false;
    int digits = 1;
    uint32_t i = pos;
    while (digits < 7 && i < length_ && IsHexDigit(data_[i])) {
        ++digits;
        ++i;
    }
    if (digits == 7) return true;
    const uint8_t e = At(i);
    const uint8_t afterE = At(i + 1);
    if (s_.hexAfterSymbol) return digits >= 4 && (e == 'H' || e == 'h') && EndsNumber(afterE);
    if (e == 'H' || e == 'h' || e == 'r') return EndsNumber(afterE);
    return EndsNumber(e);
}

uint8_t Highlighter::StringAttr(uint8_t b) const {
    return !filter_ && IsControlByte(b) ? controlAttr_ : stringAttr_;
}

CellLook Highlighter::Number(uint8_t b) {
    s_.inNumber = true;
    s_.gapSeen = false;
    s_.hexAfterSymbol = false;
    return CellLook{b, numberAttr_, false};
}

// The number rules; true when b belongs to a number.
bool Highlighter::NumberRules(uint8_t b, uint32_t pos, uint8_t before, uint8_t after) {
    if (IsDigit(b)) return true;
    if (hex_) {
        s_.hexAfterSymbol = false;
        bool candidate = s_.inNumber || s_.gapSeen;
        if (!candidate && IsHexDigit(b) && IsSymbolByte(before)) {
            s_.hexAfterSymbol = true;
            candidate = true;
        }
        if (candidate) {
            if (HexCheck(b, pos)) return true;
            s_.inNumber = false;
        }
    }
    if ((b == '-' || b == '+') && IsDigit(after) && At(pos + 1) != '-' && (before == kSpace || IsSymbolByte(before))) {
        return true;
    }
    return b == '.' && IsDigit(before) && IsDigit(after);
}

CellLook Highlighter::Classify(uint8_t b, uint32_t pos, uint16_t column) {
    // The raw bytes around b: before it at pos - 2 (or, at the block's start,
    // the byte read before it), after it at pos.
    const uint8_t before = pos >= 2 ? data_[pos - 2] : s_.byteBefore;
    const uint8_t after = At(pos);

    if (b == kSpace && visibleSpaces_ && !filter_ && !shiftBar_) {
        s_.gapSeen = false;
        return CellLook{kMiddleDot, controlAttr_, true};
    }
    if (comment_) {
        if (s_.inComment) {
            if (!filter_ && IsControlByte(b)) return CellLook{b, control_ ? controlAttr_ : textAttr_, false};
            return CellLook{b, commentAttr_, false};
        }
        if (b == ';' && (before == kSpace || before == kLf || before == kTab ||
                         (column == margin_ && columnOffset_ == 0))) {
            s_.inComment = true;
            return CellLook{b, commentAttr_, false};
        }
    }
    if (strings_) {
        if (IsQuote(b)) {
            if (!s_.quoteInWord) {
                if (s_.inString) {
                    s_.inString = false;
                    return CellLook{b, StringAttr(b), false};
                }
                if (!s_.quoteAfterWord && FindClosingQuote(pos)) {
                    s_.inString = true;
                    return CellLook{b, StringAttr(b), false};
                }
            }
        } else if (s_.inString) {
            return CellLook{b, StringAttr(b), false};
        }
    }
    if (numbers_ && NumberRules(b, pos, before, after)) return Number(b);
    if (pseudo_ && IsPseudoGraphic(b)) return CellLook{b, pseudoAttr_, false};
    if (box_ && IsBoxLine(b)) return CellLook{b, boxAttr_, false};
    if (control_ && IsControlByte(b)) {
        uint8_t shown = b;
        if (!shiftBar_ && b == 0x00) shown = '.';
        if (!shiftBar_ && b == 0xFF && dos_) shown = ',';
        return CellLook{shown, controlAttr_, false};
    }
    if (symbols_ && IsSymbolByte(b)) return CellLook{b, symbolAttr_, false};
    return CellLook{b, textAttr_, false};
}

}  // namespace morlanta
