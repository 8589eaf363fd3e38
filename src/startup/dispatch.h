// The dispatch tables of the text view and its bars; the hex view's tables
// live with the hex view, the bookmark lines' with the bookmarks.
#pragma once

#include "ui/command_table.h"

namespace morlanta {

struct Viewer;

// F9: the favourites, which open an entry through the run's open sequence.
void FavoritesCommand(Viewer& v);

// The tables.
extern const KeyTableEntry kTextKeyTable[];
extern const BarTableEntry kNormalBarLeft[];
extern const BarTableEntry kNormalBarRight[];
extern const BarTableEntry kShiftBarTable[];
extern const BarTableEntry kAltBarTable[];
extern const BarTableEntry kCtrlBarTable[];

}  // namespace morlanta
