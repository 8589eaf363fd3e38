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

// Clears the four end flags.
void ClearHexEndFlags(Viewer& v);

}  // namespace morlanta
