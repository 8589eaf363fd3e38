// The hex view's tables, in the order of their lookup: the first entry whose
// key (scan code, and character where it names one) or last column matches
// wins. Each key row names its key and says what it does, for the manual
// page.
#include "navigation/hex_keys.h"

#include "bookmarks/bookmark_bars.h"
#include "chrome/toggles.h"
#include "dialogs/exit_program.h"
#include "help/help_viewer.h"
#include "navigation/go_to.h"
#include "navigation/hex_view.h"
#include "navigation/search.h"
#include "viewer.h"

namespace morlanta {

// The hex view; its loop handles F10, Esc, F4, Ctrl-O and the bookmark
// digits before this table, so F4 and F10 come here only from the bar.
const KeyTableEntry kHexKeyTable[] = {
    {Scan::F1, "F1", ShowHelp, "Help: ten pages in English or Russian."},
    {Scan::F3, "F3", SearchAgain, "Search again for the last string."},
    {Scan::F4, "F4", LeaveHexView, "Back to the text, from the first byte of the hex page."},
    {Scan::F5, "F5", GoToHex, "Go to a hexadecimal offset."},
    {Scan::F7, "F7", SearchDialog,
     "Search, with case folding in every character set, whole words and ? as a wildcard."},
    {Scan::F8, "F8", NextCharsetCommand, "The next character set (DOS, WIN, KOI, UTF)."},
    {Scan::F10, "F10", ExitCommand, "Leave the viewer."},
    {Scan::PgUp, "PgUp", HexPageBack, "The previous page."},
    {Scan::PgDn, "PgDn", HexPageForward, "The next page."},
    {Scan::Up, "Up", HexLineBack, "Sixteen bytes back."},
    {Scan::Down, "Down", HexLineForward, "Sixteen bytes on."},
    {Scan::Left, "Left", HexByteBack, "One byte back."},
    {Scan::Right, "Right", HexByteForward, "One byte on."},
    {Scan::Home, "Home", HexStartOfFile, "The start of the file."},
    {Scan::End, "End", HexEndOfFile, "The last page of the file."},
    {Scan::Alt1, "Alt-1", ToggleBookmarkSlot<1>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt2, "Alt-2", ToggleBookmarkSlot<2>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt3, "Alt-3", ToggleBookmarkSlot<3>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt4, "Alt-4", ToggleBookmarkSlot<4>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt5, "Alt-5", ToggleBookmarkSlot<5>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt6, "Alt-6", ToggleBookmarkSlot<6>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt7, "Alt-7", ToggleBookmarkSlot<7>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt8, "Alt-8", ToggleBookmarkSlot<8>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt9, "Alt-9", ToggleBookmarkSlot<9>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::Alt0, "Alt-0", ToggleBookmarkSlot<10>, "Bookmark 1 ... 10 set to the top of the page."},
    {Scan::AltDel, "Alt-Del", DeleteAllBookmarks, "Clear every bookmark."},
    {Scan::CtrlLeft, "Ctrl-Left", HexQuadBack, "Four bytes back."},
    {Scan::CtrlRight, "Ctrl-Right", HexQuadForward, "Four bytes on."},
    {Scan::Digit1, "1", DigitBookmarkSlot<1>, "Go to bookmark 1 ... 10."},  // 1, with any modifier
    {Scan::Digit2, "2", DigitBookmarkSlot<2>, "Go to bookmark 1 ... 10."},
    {Scan::Digit3, "3", DigitBookmarkSlot<3>, "Go to bookmark 1 ... 10."},
    {Scan::Digit4, "4", DigitBookmarkSlot<4>, "Go to bookmark 1 ... 10."},
    {Scan::Digit5, "5", DigitBookmarkSlot<5>, "Go to bookmark 1 ... 10."},
    {Scan::Digit6, "6", DigitBookmarkSlot<6>, "Go to bookmark 1 ... 10."},
    {Scan::Digit7, "7", DigitBookmarkSlot<7>, "Go to bookmark 1 ... 10."},
    {Scan::Digit8, "8", DigitBookmarkSlot<8>, "Go to bookmark 1 ... 10."},
    {Scan::Digit9, "9", DigitBookmarkSlot<9>, "Go to bookmark 1 ... 10."},
    {Scan::Digit0, "0", DigitBookmarkSlot<10>, "Go to bookmark 1 ... 10."},
    {Scan::Minus, "-", PrevBookmark, "The previous bookmark."},
    {Scan::Equals, "=", NextBookmark, "The next bookmark further into the file."},
    {Scan::Del, "Del", DeleteShownBookmark, "Clear the bookmark that holds the top of the page."},
    {Scan::Ins, "Ins", AddBookmark, "Add a bookmark at the top of the page (while bookmarks are sorted by position)."},
    // The letters of pagers; g and G are told apart by Shift.
    {Scan::J, "j", HexLineForward, "Sixteen bytes on."},
    {Scan::K, "k", HexLineBack, "Sixteen bytes back."},
    {Scan::B, "b", HexPageBack, "The previous page."},
    {Scan::G, "g", HexStartOfFile, "The start of the file.", 'g'},
    {Scan::G, "G", HexEndOfFile, "The last page of the file.", 'G'},
    {Scan::N, "n", SearchAgain, "Search again for the last string.", 'n'},
    {Scan::N, "N", SearchPrevious, "Search for the last string the other way: the previous match.", 'N'},
    {Scan::Slash, "?", SearchDialogBackward, "Search towards the start of the file (the dialog with Backwards on).",
     '?'},
    {Scan::Slash, "/", SearchDialogForward,
     "Search, with case folding in every character set, whole words and ? as a wildcard.", '/'},
    {Scan::None, nullptr, nullptr, nullptr},
};

// Each row gives the last column of a stretch of the bar and what a click there does; the stretch
// begins just after the row before. A click in column 35 passes 7, 8, 29 and 30 and stops at 38,
// LeaveHexView. The columns must therefore rise down the table. The Nothing rows are needed too:
// without the one for 39, that column would fall to GoToHex, whose stretch is 40 to 47.
// ExitCommand takes all from 72 to 132, and the row with a null command ends the table.
const BarTableEntry kHexBarTable[] = {
    {7, ShowHelp}, {8, Nothing}, {29, Nothing}, {30, Nothing}, {38, LeaveHexView}, {39, Nothing},
    {47, GoToHex}, {48, Nothing}, {58, Nothing}, {59, Nothing}, {70, NextCharsetCommand}, {71, Nothing},
    {132, ExitCommand}, {0, nullptr},
};

}  // namespace morlanta
