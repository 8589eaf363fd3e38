// The hex view's tables, in the order of their lookup: the first entry whose
// scan code or last column matches wins.
#include "navigation/hex_keys.h"

#include "bookmarks/bookmark_bars.h"
#include "chrome/toggles.h"
#include "dialogs/exit_program.h"
#include "help/help_viewer.h"
#include "navigation/go_to.h"
#include "navigation/hex_view.h"
#include "viewer.h"

namespace morlanta {

// The hex view; its loop handles F10, Esc, F4, Ctrl-O and the bookmark
// digits before this table, so F4 and F10 come here only from the bar.
const KeyTableEntry kHexKeyTable[] = {
    {0x3B, ShowHelp},            // F1
    {0x3E, LeaveHexView},        // F4
    {0x3F, GoToHex},             // F5
    {0x42, NextCharsetCommand},  // F8
    {0x44, ExitCommand},                // F10
    {0x49, HexPageBack},         // PgUp
    {0x51, HexPageForward},      // PgDn
    {0x48, HexLineBack},         // Up: 16 bytes back
    {0x50, HexLineForward},      // Down
    {0x4B, HexByteBack},         // Left
    {0x4D, HexByteForward},      // Right
    {0x78, ToggleBookmarkSlot<1>},  // Alt-1
    {0x79, ToggleBookmarkSlot<2>},
    {0x7A, ToggleBookmarkSlot<3>},
    {0x7B, ToggleBookmarkSlot<4>},
    {0x7C, ToggleBookmarkSlot<5>},
    {0x7D, ToggleBookmarkSlot<6>},
    {0x7E, ToggleBookmarkSlot<7>},
    {0x7F, ToggleBookmarkSlot<8>},
    {0x80, ToggleBookmarkSlot<9>},
    {0x81, ToggleBookmarkSlot<10>}, // Alt-0
    {0xA3, DeleteAllBookmarks},  // Alt-Del
    {0x73, HexQuadBack},         // Ctrl-Left
    {0x74, HexQuadForward},      // Ctrl-Right
    {0x02, DigitBookmarkSlot<1>},   // 1, with any modifier
    {0x03, DigitBookmarkSlot<2>},
    {0x04, DigitBookmarkSlot<3>},
    {0x05, DigitBookmarkSlot<4>},
    {0x06, DigitBookmarkSlot<5>},
    {0x07, DigitBookmarkSlot<6>},
    {0x08, DigitBookmarkSlot<7>},
    {0x09, DigitBookmarkSlot<8>},
    {0x0A, DigitBookmarkSlot<9>},
    {0x0B, DigitBookmarkSlot<10>},  // 0
    {0x0C, PrevBookmark},        // -
    {0x0D, NextBookmark},        // =
    {0x53, DeleteShownBookmark}, // Del
    {0x52, AddBookmark},         // Ins
    {0, nullptr},
};

const BarTableEntry kHexBarTable[] = {
    {7, ShowHelp}, {8, Nothing}, {29, Nothing}, {30, Nothing}, {38, LeaveHexView}, {39, Nothing},
    {47, GoToHex}, {48, Nothing}, {58, Nothing}, {59, Nothing}, {70, NextCharsetCommand}, {71, Nothing},
    {132, ExitCommand}, {0, nullptr},
};

}  // namespace morlanta
