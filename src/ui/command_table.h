// The engines of the dispatch tables: key tables matched by scan code (and
// by the character where a row asks for one), bar tables matched by the last
// column of each area. The tables themselves live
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
// A row matches every key word of its scan code (x, X, Ctrl-X and Alt-X are
// one key), unless it names a character: then only the key word that carries
// it, so that g and G, one key with and without Shift, do different things.
struct KeyTableEntry {
    Scan scan;  // Scan::None ends the table
    const char* name;
    Command command;
    const char* description;
    uint8_t character = 0;  // 0: any character of the key
};

inline constexpr bool KeyMatches(const KeyTableEntry& e, KeyWord key) {
    return HasScan(key, e.scan) && (e.character == 0 || CharCode(key) == e.character);
}

struct BarTableEntry {
    uint8_t lastCol;  // 0 ends the table
    Command command;
};

// Runs the command of the first row that matches the key; false when none.
bool DispatchKey(Viewer& v, const KeyTableEntry* table, KeyWord key);
// Looks the column up and runs its command, then refreshes the pointer, waits
// 2 ticks and flushes the keyboard.
void DispatchBar(Viewer& v, const BarTableEntry* table, int col);

// A gap between two labels of a bar.
void Nothing(Viewer& v);

}  // namespace morlanta
