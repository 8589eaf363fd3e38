// The engines of the dispatch tables: key tables matched by scan code, bar
// tables matched by the last column of each area. The tables themselves live
// with the views they serve.
#pragma once

#include <cstdint>

#include "core/keys.h"

namespace morlanta {

struct Viewer;
// A command of a dispatch table: no arguments but the state.
using Command = void (*)(Viewer&);

// A key: its scan code, its name and what it does as the manual page tells
// the user (plain text; rows that share the words share a paragraph there).
struct KeyTableEntry {
    Scan scan;  // Scan::None ends the table
    const char* name;
    Command command;
    const char* description;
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

// A gap between two labels of a bar.
void Nothing(Viewer& v);

}  // namespace morlanta
