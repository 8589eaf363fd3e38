// The hex view: its page, loop, keys, bar and mouse areas.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

struct Viewer;

// F4 of the text view: runs the hex view until F4 or Esc, then shows the text
// page from the first byte of the last hex page.
void EnterHexView(Viewer& v);
// Draws the hex page at topPos; loads the block at topPos first when the block
// does not hold it (after a jump that marked the top stale).
void DrawHexPage(Viewer& v);
// hexPageBytes: 16 bytes on each row between the top line and the bar.
uint32_t HexPageBytes(const Viewer& v);

// Where a hex line puts its parts. The offset takes 8 digits, or as many as
// the file's last offset needs (9 to 16 past 4 GiB); each digit more gives
// up one blank: first the one after the colon, then the three after the
// bars, then the three before them. The characters stay in columns 64-79.
struct HexLayout {
    int digits = 8;
    int firstByte = 10;  // the column of byte 0
    int groupStep = 14;  // from one group of four bytes to the next
    int barGap = 3;      // from the last byte of a group to its bar
    // The column of byte i (0..15): groups of four start at 10, 24, 38, 52.
    int ByteColumn(int i) const { return firstByte + groupStep * (i / 4) + 3 * (i % 4); }
};
HexLayout HexLayoutFor(FilePos fileSize);

// The search found a match at m of `length` bytes: the page shows it (on
// its third line where the page moves; the phase of its lines kept) and
// marks it in the hex digits and the characters.
void ShowHexMatch(Viewer& v, FilePos m, int length);
// The match the hex view marks stands on its page.
bool HexMatchOnPage(const Viewer& v);

// Commands of the hex key table and bar.
void LeaveHexView(Viewer& v);  // ends the hex loop
void HexByteBack(Viewer& v);
void HexByteForward(Viewer& v);
void HexQuadBack(Viewer& v);
void HexQuadForward(Viewer& v);
void HexLineBack(Viewer& v);
void HexLineForward(Viewer& v);
void HexPageBack(Viewer& v);
void HexPageForward(Viewer& v);
void HexStartOfFile(Viewer& v);
void HexEndOfFile(Viewer& v);  // the last full page

// Clears the four end flags.
void ClearHexEndFlags(Viewer& v);

}  // namespace morlanta
