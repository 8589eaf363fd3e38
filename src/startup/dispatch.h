// The dispatch tables of the text view and its bars; the hex view's tables
// live with the hex view, the bookmark lines' with the bookmarks.
#pragma once

#include "ui/command_table.h"

namespace morlanta {

// The tables.
extern const KeyTableEntry kTextKeyTable[];
extern const BarTableEntry kNormalBarLeft[];
extern const BarTableEntry kNormalBarRight[];
extern const BarTableEntry kShiftBarTable[];
extern const BarTableEntry kAltBarTable[];
extern const BarTableEntry kCtrlBarTable[];

}  // namespace morlanta
