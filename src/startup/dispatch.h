// The dispatch tables: key tables matched by scan code, bar tables matched by
// the last column of each area, and the keyboard flush after each command.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

struct Viewer;
using Command = void (*)(Viewer&);

struct KeyTableEntry {
    uint8_t scan;  // 0 ends the table
    Command command;
};

struct BarTableEntry {
    uint8_t lastCol;  // 0 ends the table
    Command command;
};

// Looks the scan code up and runs the first matching command; false when none.
bool DispatchKey(Viewer& v, const KeyTableEntry* table, KeyWord key);
// Looks the column up and runs its command, then refreshes the pointer, waits
// 2 ticks and flushes the keyboard.
void DispatchBar(Viewer& v, const BarTableEntry* table, int col);
// Discards the keys typed meanwhile, unless keepTypeAhead is set (then clears it).
void FlushKeys(Viewer& v);
// Refreshes the mouse pointer (hide, show), not in Remote mode.
void MouseRefresh(Viewer& v);

// The tables.
extern const KeyTableEntry kTextKeyTable[];
extern const KeyTableEntry kHexKeyTable[];
extern const BarTableEntry kNormalBarLeft[];
extern const BarTableEntry kNormalBarRight[];
extern const BarTableEntry kShiftBarTable[];
extern const BarTableEntry kAltBarTable[];
extern const BarTableEntry kCtrlBarTable[];
extern const BarTableEntry kToggleBookmarkBar[];
extern const BarTableEntry kGoToBookmarkBar[];
extern const BarTableEntry kHexBarTable[];

}  // namespace morlanta
