// The dispatch tables of the text view, its bars and the bookmark lines; the
// hex view's tables live with the hex view.
#pragma once

#include "ui/command_table.h"

namespace morlanta {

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
