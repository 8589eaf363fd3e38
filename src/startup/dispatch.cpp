// The dispatch tables of the text view and its bars, in the order of their
// lookup: the first entry whose scan code (key tables) or last column (bar
// tables) matches wins.
#include "startup/dispatch.h"

#include "bookmarks/bookmark_bars.h"
#include "bookmarks/bookmarks.h"
#include "chrome/charset_menu.h"
#include "chrome/option_menus.h"
#include "chrome/toggles.h"
#include "dialogs/exit_program.h"
#include "favorites/favorites.h"
#include "help/colours.h"
#include "help/help_viewer.h"
#include "navigation/go_to.h"
#include "navigation/hex_view.h"
#include "navigation/percent_menu.h"
#include "navigation/search.h"
#include "openin/open_in.h"
#include "view/scrolling.h"
#include "viewer.h"

namespace morlanta {

// The text view (F10 is never reached from the keyboard: the loop leaves on it first).
const KeyTableEntry kTextKeyTable[] = {
    {0x3B, ShowHelp},              // F1
    {0x3C, ToggleWrap},            // F2
    {0x3D, SearchAgain},           // F3
    {0x3E, EnterHexView},          // F4
    {0x3F, GoToPosition},          // F5
    {0x40, OpenInDefault},         // F6
    {0x41, SearchDialog},          // F7
    {0x42, NextCharsetCommand},    // F8
    {0x43, ShowFavorites},         // F9
    {0x44, ExitCommand},                  // F10
    {0x2D, ExitCommand},                  // x, X, Ctrl-X, Alt-X
    {0x10, ExitCommand},           // q, as pagers have it
    {0x35, SearchDialog},          // /, as pagers have it
    {0x49, PageUpCommand},         // PgUp
    {0x51, PageDownCommand},       // PgDn
    {0x47, StartOfFile},           // Home
    {0x4F, EndOfFile},             // End
    {0x0F, PercentMenu},           // Tab, Shift-Tab
    {0x48, LineUpCommand},         // Up
    {0x50, LineDownCommand},       // Down
    {0x4B, ColumnLeft},            // Left
    {0x4D, ColumnRight},           // Right
    {0x68, ToggleHtmlFilter},      // Alt-F1
    {0x69, ToggleTextFilter},      // Alt-F2
    {0x6A, ToggleVisibleSpaces},   // Alt-F3
    {0x6B, ToggleHighlight},       // Alt-F4
    {0x6C, EditColours},           // Alt-F5
    {0x6D, OpenInMenu},            // Alt-F6
    {0x6E, ToggleWordWrap},        // Alt-F7
    {0x70, ToggleRemote},          // Alt-F9
    {0x9B, StartOfLine},           // Alt-Left
    {0x9D, EndOfLine},             // Alt-Right
    {0x78, ToggleBookmarkSlot<1>},    // Alt-1
    {0x79, ToggleBookmarkSlot<2>},
    {0x7A, ToggleBookmarkSlot<3>},
    {0x7B, ToggleBookmarkSlot<4>},
    {0x7C, ToggleBookmarkSlot<5>},
    {0x7D, ToggleBookmarkSlot<6>},
    {0x7E, ToggleBookmarkSlot<7>},
    {0x7F, ToggleBookmarkSlot<8>},
    {0x80, ToggleBookmarkSlot<9>},
    {0x81, ToggleBookmarkSlot<10>},   // Alt-0
    {0xA3, DeleteAllBookmarks},    // Alt-Del
    {0x5E, HelpLanguageCommand},   // Ctrl-F1
    {0x5F, ToggleHtmlFilter},      // Ctrl-F2
    {0x61, ToggleTabulation},      // Ctrl-F4
    {0x62, ChoosePalette},         // Ctrl-F5
    {0x63, SettingsDialog},        // Ctrl-F6
    {0x64, PasteWordSearch},       // Ctrl-F7
    {0x65, CharsetMenu},           // Ctrl-F8
    {0x8A, ToggleTabulation},      // Ctrl-F12
    {0x8D, PageUpCommand},         // Ctrl-Up
    {0x91, PageDownCommand},       // Ctrl-Down
    {0x73, Left40},                // Ctrl-Left
    {0x74, Right40},               // Ctrl-Right
    {0x84, TenPagesUp},            // Ctrl-PgUp
    {0x76, TenPagesDown},          // Ctrl-PgDn
    {0x77, StartOfLine},           // Ctrl-Home
    {0x75, EndOfLine},             // Ctrl-End
    {0x54, ToggleHlNumbers},       // Shift-F1
    {0x55, ToggleHlSymbols},       // Shift-F2
    {0x56, ToggleHlStrings},       // Shift-F3
    {0x57, ToggleHlComment},       // Shift-F4
    {0x58, ToggleHlPseudoGraphic}, // Shift-F5
    {0x59, ToggleHlBoxLine},       // Shift-F6
    {0x5A, ToggleHlControl},       // Shift-F7
    {0x34, MarginPlus},            // . >
    {0x33, MarginMinus},           // , <
    {0x4E, TabSizePlus},           // gray +
    {0x4A, TabSizeMinus},          // gray -
    {0x39, SpaceCommand},          // Space
    {0x0E, BackToLast},            // Backspace
    {0x0C, PrevBookmark},          // - (main row)
    {0x0D, NextBookmark},          // = (main row)
    {0x53, DeleteShownBookmark},   // Del
    {0x52, AddBookmark},           // Ins
    {0, nullptr},
};

const BarTableEntry kNormalBarLeft[] = {
    {7, ShowHelp}, {8, Nothing}, {20, ToggleWrap}, {21, Nothing}, {29, SearchAgain}, {30, Nothing},
    {38, EnterHexView}, {39, Nothing}, {47, GoToPosition}, {48, Nothing}, {58, SearchDialog}, {59, Nothing},
    {70, NextCharsetCommand}, {71, Nothing}, {132, ExitCommand}, {0, nullptr},
};

const BarTableEntry kNormalBarRight[] = {
    {7, ToggleHtmlFilter}, {8, Nothing}, {20, ToggleWordWrap}, {21, Nothing}, {29, ToggleTextFilter},
    {30, Nothing}, {38, ToggleVisibleSpaces}, {39, Nothing}, {47, ToggleHighlight}, {48, Nothing},
    {58, SettingsDialog}, {59, Nothing}, {70, EditColours}, {71, Nothing}, {132, BackToLast}, {0, nullptr},
};

const BarTableEntry kShiftBarTable[] = {
    {9, ToggleHlNumbers}, {20, ToggleHlSymbols}, {31, ToggleHlStrings}, {42, ToggleHlComment},
    {56, ToggleHlPseudoGraphic}, {67, ToggleHlBoxLine}, {132, ToggleHlControl}, {0, nullptr},
};

const BarTableEntry kAltBarTable[] = {
    {16, ToggleTextFilter}, {17, Nothing}, {32, ToggleHighlight}, {33, Nothing}, {42, EditColours},
    {43, Nothing}, {53, OpenInMenu}, {54, Nothing}, {70, ToggleWordWrap}, {71, Nothing}, {132, ToggleRemote},
    {0, nullptr},
};

const BarTableEntry kCtrlBarTable[] = {
    {18, ToggleHtmlFilter}, {19, Nothing}, {34, ToggleTabulation}, {35, Nothing}, {44, ChoosePalette},
    {45, Nothing}, {56, SettingsDialog}, {57, Nothing}, {67, PasteWordSearch}, {68, Nothing}, {132, CharsetMenu},
    {0, nullptr},
};

}  // namespace morlanta
