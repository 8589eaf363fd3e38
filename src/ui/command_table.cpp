/*
 * Walks a dispatch table to its end marker and runs the first row that fits, so the order of rows
 * decides between overlapping ones.
 */
#include "ui/command_table.h"

#include "ui/key_flush.h"
#include "viewer.h"

namespace morlanta {

bool DispatchKey(Viewer& v, const KeyTableEntry* table, KeyWord key) {
    for (; table->scan != Scan::None; ++table) {
        if (KeyMatches(*table, key)) {
            table->command(v);
            return true;
        }
    }
    return false;
}

void DispatchBar(Viewer& v, const BarTableEntry* table, int col) {
    for (; table->lastCol != 0; ++table) {
        // With last columns 9 and 19, column 12 runs the second row.
        if (table->lastCol >= col) {
            table->command(v);
            break;
        }
    }
    MouseRefresh(v);
    v.console.WaitTicks(2);
}

void Nothing(Viewer&) {}

}  // namespace morlanta
