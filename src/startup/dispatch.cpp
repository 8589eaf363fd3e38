#include "startup/dispatch.h"

#include "viewer.h"

namespace morlanta {

namespace {
void Nothing(Viewer&) {}
}  // namespace

bool DispatchKey(Viewer& v, const KeyTableEntry* table, KeyWord key) {
    for (; table->scan != 0; ++table) {
        if (table->scan == ScanCode(key)) {
            table->command(v);
            return true;
        }
    }
    return false;
}

void DispatchBar(Viewer& v, const BarTableEntry* table, int col) {
    for (; table->lastCol != 0; ++table) {
        if (table->lastCol >= col) {
            table->command(v);
            break;
        }
    }
    MouseRefresh(v);
    v.console.WaitTicks(2);
    FlushKeys(v);
}

void FlushKeys(Viewer& v) {
    if (v.events.keepTypeAhead) {
        v.events.keepTypeAhead = false;
        return;
    }
    while (v.console.KeyWaiting()) v.console.ReadKey();
}

void MouseRefresh(Viewer& v) {
    if (IsOn(v.view.remote)) return;
    v.console.MouseHide();
    v.console.MouseShow();
}

const KeyTableEntry kTextKeyTable[] = {{0, Nothing}};
const KeyTableEntry kHexKeyTable[] = {{0, Nothing}};
const BarTableEntry kNormalBarLeft[] = {{0, Nothing}};
const BarTableEntry kNormalBarRight[] = {{0, Nothing}};
const BarTableEntry kShiftBarTable[] = {{0, Nothing}};
const BarTableEntry kAltBarTable[] = {{0, Nothing}};
const BarTableEntry kCtrlBarTable[] = {{0, Nothing}};
const BarTableEntry kToggleBookmarkBar[] = {{0, Nothing}};
const BarTableEntry kGoToBookmarkBar[] = {{0, Nothing}};
const BarTableEntry kHexBarTable[] = {{0, Nothing}};

}  // namespace morlanta
