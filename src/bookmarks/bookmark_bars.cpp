/*
 * Assigns the columns of the two bookmark lines of row 0 to commands. An entry holds the last
 * column of its stretch, which begins right after the previous entry's: 21 after 18 covers columns
 * 19 to 21. The columns must rise, and {0, nullptr} closes each table.
 */
#include "bookmarks/bookmark_bars.h"

#include "viewer.h"

namespace morlanta {

// The bookmark lines of the top row end at column 78: a click beyond does nothing.
const BarTableEntry kToggleBookmarkBar[] = {
    {18, Nothing}, {21, ToggleBookmarkSlot<1>}, {22, Nothing}, {25, ToggleBookmarkSlot<2>}, {26, Nothing},
    {29, ToggleBookmarkSlot<3>}, {30, Nothing}, {33, ToggleBookmarkSlot<4>}, {34, Nothing}, {37, ToggleBookmarkSlot<5>},
    {38, Nothing}, {41, ToggleBookmarkSlot<6>}, {42, Nothing}, {45, ToggleBookmarkSlot<7>}, {46, Nothing},
    {49, ToggleBookmarkSlot<8>}, {50, Nothing}, {53, ToggleBookmarkSlot<9>}, {54, Nothing}, {58, ToggleBookmarkSlot<10>},
    {61, Nothing}, {66, DeleteShownBookmark}, {67, Nothing}, {78, DeleteAllBookmarks}, {0, nullptr},
};

// Up to column 61 the stretches match the toggle table, so a slot stands in the same place on both
// lines.
const BarTableEntry kGoToBookmarkBar[] = {
    {18, Nothing}, {21, GoToBookmarkSlot<1>}, {22, Nothing}, {25, GoToBookmarkSlot<2>}, {26, Nothing},
    {29, GoToBookmarkSlot<3>}, {30, Nothing}, {33, GoToBookmarkSlot<4>}, {34, Nothing}, {37, GoToBookmarkSlot<5>},
    {38, Nothing}, {41, GoToBookmarkSlot<6>}, {42, Nothing}, {45, GoToBookmarkSlot<7>}, {46, Nothing},
    {49, GoToBookmarkSlot<8>}, {50, Nothing}, {53, GoToBookmarkSlot<9>}, {54, Nothing}, {58, GoToBookmarkSlot<10>},
    {61, Nothing}, {69, PrevBookmark}, {70, Nothing}, {78, NextBookmark}, {0, nullptr},
};

}  // namespace morlanta
