// The overstrike and colour filter: the bytes of man and git output that
// mean a look rather than text. "X BS X" is a bold X and "_ BS X" an
// underlined one (the way nroff strikes a typewriter's character twice);
// "ESC [ params m" (SGR) sets the colours and the bold and underline of the
// text that follows. Every other escape sequence is left to show as it is.
//
// The colours of a line depend only on the line: the state starts plain at
// every line start (as man, git, grep and ls write them, each line ending
// with its reset). A page that starts inside a wrapped line starts plain too,
// so a page depends only on its top.
//
// The routines here are pure: the page builder lays the text out with them
// and the search strips the same sequences from the bytes it compares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"

namespace morlanta {

constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kEscape = 0x1B;
// The longest SGR sequence taken, ESC and final "m" included; a longer one
// shows as it is. A 24-bit colour for both grounds with a reset takes 40.
constexpr int kSgrMaxLength = 64;

// The colours the sequences set: a VGA colour 0..15, or the text's own.
constexpr uint8_t kTextColour = 0xFF;
struct SgrState {
    uint8_t fg = kTextColour;
    uint8_t bg = kTextColour;
    uint8_t style = 0;     // CellStyleBits
    bool reverse = false;  // SGR 7: the two grounds swapped
    bool Plain() const { return fg == kTextColour && bg == kTextColour && style == 0 && !reverse; }
};

// What stands at an ESC: an SGR sequence of `length` bytes, another byte
// sequence (shown as it is), or one the bytes end before it could end.
enum class SeqKind : uint8_t { NotSgr, Sgr, CutOff };
struct SeqScan {
    SeqKind kind = SeqKind::NotSgr;
    uint16_t length = 0;
};
// data[at] is ESC; the bytes end at `end`.
SeqScan ScanSgrSequence(const uint8_t* data, size_t at, size_t end);
// The state after the sequence of `length` bytes at `seq` (as ScanSgrSequence
// found it): the 8 and 16 colours, the 256-colour and 24-bit ones mapped to
// the nearest of the 16, the defaults, bold, underline, reverse, resets.
// Parameters it does not know are passed over.
void ApplySgr(SgrState& state, const uint8_t* seq, size_t length);
// The attribute of a cell in `base` (low nibble foreground, high background)
// under the state's colours.
uint8_t SgrAttr(const SgrState& state, uint8_t base);
// The nearest of the 16 VGA colours (squared distance; the first on a tie).
uint8_t NearestVgaColour(uint32_t rgb);
// The VGA colour of an entry of the 256-colour palette.
uint8_t VgaOfPalette256(int index);

// A character struck over: "X BS X" (bold), "_ BS X" or "X BS _"
// (underlined), and chains of them ("_ BS X BS X": both). `length` bytes in
// all, the character shown at `shown` bytes from its start, `shownLength`
// bytes long; style 0 when no BS follows the character (length is then its
// own). cutOff: the bytes end where a BS or the character after one may
// still follow.
struct StruckChar {
    uint16_t length = 0;
    uint16_t shown = 0;
    uint16_t shownLength = 0;
    uint8_t style = 0;
    bool cutOff = false;
};
// The character at data[at], `charLength` bytes long; the bytes end at `end`.
StruckChar ScanOverstrike(const uint8_t* data, size_t at, size_t charLength, size_t end, bool utf8);

// Whether the bytes hold a struck character or an SGR sequence: the filter's
// automatic choice for a file, made on its first block.
bool HoldsStyleSequences(const uint8_t* data, size_t length);

// The text the search compares, without the sequences: the bytes of
// data[0, length) with every SGR sequence left out and every struck
// character kept once, into `text`, and for each byte kept its offset in
// data into `from` (a struck character's first byte: the offset of its first
// stroke). The bytes after the last whole character or sequence
// before `length` (one the end may cut) are kept as they are when `final`,
// else left out; `used` says how many bytes of data were taken. Returns the
// bytes written (never more than length).
size_t StripStyleSequences(const uint8_t* data, size_t length, bool utf8, bool final, uint8_t* text, uint32_t* from,
                           size_t& used);

}  // namespace morlanta
