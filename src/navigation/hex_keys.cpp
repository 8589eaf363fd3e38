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
    {Scan::F1, ShowHelp},
    {Scan::F4, LeaveHexView},
    {Scan::F5, GoToHex},
    {Scan::F8, NextCharsetCommand},
    {Scan::F10, ExitCommand},
    {Scan::PgUp, HexPageBack},
    {Scan::PgDn, HexPageForward},
    {Scan::Up, HexLineBack},                // 16 bytes back
    {Scan::Down, HexLineForward},
    {Scan::Left, HexByteBack},
    {Scan::Right, HexByteForward},
    {Scan::Alt1, ToggleBookmarkSlot<1>},
    {Scan::Alt2, ToggleBookmarkSlot<2>},
    {Scan::Alt3, ToggleBookmarkSlot<3>},
    {Scan::Alt4, ToggleBookmarkSlot<4>},
    {Scan::Alt5, ToggleBookmarkSlot<5>},
    {Scan::Alt6, ToggleBookmarkSlot<6>},
    {Scan::Alt7, ToggleBookmarkSlot<7>},
    {Scan::Alt8, ToggleBookmarkSlot<8>},
    {Scan::Alt9, ToggleBookmarkSlot<9>},
    {Scan::Alt0, ToggleBookmarkSlot<10>},
    {Scan::AltDel, DeleteAllBookmarks},
    {Scan::CtrlLeft, HexQuadBack},
    {Scan::CtrlRight, HexQuadForward},
    {Scan::Digit1, DigitBookmarkSlot<1>},   // 1, with any modifier
    {Scan::Digit2, DigitBookmarkSlot<2>},
    {Scan::Digit3, DigitBookmarkSlot<3>},
    {Scan::Digit4, DigitBookmarkSlot<4>},
    {Scan::Digit5, DigitBookmarkSlot<5>},
    {Scan::Digit6, DigitBookmarkSlot<6>},
    {Scan::Digit7, DigitBookmarkSlot<7>},
    {Scan::Digit8, DigitBookmarkSlot<8>},
    {Scan::Digit9, DigitBookmarkSlot<9>},
    {Scan::Digit0, DigitBookmarkSlot<10>},
    {Scan::Minus, PrevBookmark},
    {Scan::Equals, NextBookmark},
    {Scan::Del, DeleteShownBookmark},
    {Scan::Ins, AddBookmark},
    {Scan::None, nullptr},
};

const BarTableEntry kHexBarTable[] = {
    {7, ShowHelp}, {8, Nothing}, {29, Nothing}, {30, Nothing}, {38, LeaveHexView}, {39, Nothing},
    {47, GoToHex}, {48, Nothing}, {58, Nothing}, {59, Nothing}, {70, NextCharsetCommand}, {71, Nothing},
    {132, ExitCommand}, {0, nullptr},
};

}  // namespace morlanta
