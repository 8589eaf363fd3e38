// The bookmark lines of row 0 as bar tables (the text and the hex view share
// them), and the one-command-per-slot adapters of the tables.
#pragma once

#include "bookmarks/bookmarks.h"
#include "ui/command_table.h"

namespace morlanta {

template <int Slot>
void ToggleBookmarkSlot(Viewer& v) {
    ToggleBookmark(v, Slot);
}

template <int Slot>
void GoToBookmarkSlot(Viewer& v) {
    GoToBookmark(v, Slot);
}

// The main-row digit of a slot: "1" .. "9", "0".
template <int Slot>
void DigitBookmarkSlot(Viewer& v) {
    GoToBookmarkByDigit(v, Slot);
}

// Toggle Bookmark (left Alt) and Go to Bookmark (left Ctrl), by last column.
extern const BarTableEntry kToggleBookmarkBar[];
extern const BarTableEntry kGoToBookmarkBar[];

}  // namespace morlanta
