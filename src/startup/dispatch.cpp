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
#include "startup/open_sequence.h"
#include "view/scrolling.h"
#include "viewer.h"

namespace morlanta {

void FavoritesCommand(Viewer& v) { ShowFavorites(v, OpenAndShowFirstPage); }

// The text view (F10 is never reached from the keyboard: the loop leaves on it first).
const KeyTableEntry kTextKeyTable[] = {
    {Scan::F1, ShowHelp},
    {Scan::F2, ToggleWrap},
    {Scan::F3, SearchAgain},
    {Scan::F4, EnterHexView},
    {Scan::F5, GoToPosition},
    {Scan::F6, OpenInDefault},
    {Scan::F7, SearchDialog},
    {Scan::F8, NextCharsetCommand},
    {Scan::F9, FavoritesCommand},
    {Scan::F10, ExitCommand},
    {Scan::X, ExitCommand},                  // x, X, Ctrl-X, Alt-X
    {Scan::Q, ExitCommand},                  // q, as pagers have it
    {Scan::Slash, SearchDialog},             // /, as pagers have it
    {Scan::PgUp, PageUpCommand},
    {Scan::PgDn, PageDownCommand},
    {Scan::Home, StartOfFile},
    {Scan::End, EndOfFile},
    {Scan::Tab, PercentMenu},                // Tab, Shift-Tab
    {Scan::Up, LineUpCommand},
    {Scan::Down, LineDownCommand},
    {Scan::Left, ColumnLeft},
    {Scan::Right, ColumnRight},
    {Scan::AltF1, ToggleHtmlFilter},
    {Scan::AltF2, ToggleTextFilter},
    {Scan::AltF3, ToggleVisibleSpaces},
    {Scan::AltF4, ToggleHighlight},
    {Scan::AltF5, EditColours},
    {Scan::AltF6, OpenInMenu},
    {Scan::AltF7, ToggleWordWrap},
    {Scan::AltF9, ToggleRemote},
    {Scan::AltLeft, StartOfLine},
    {Scan::AltRight, EndOfLine},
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
    {Scan::CtrlF1, HelpLanguageCommand},
    {Scan::CtrlF2, ToggleHtmlFilter},
    {Scan::CtrlF4, ToggleTabulation},
    {Scan::CtrlF5, ChoosePalette},
    {Scan::CtrlF6, SettingsDialog},
    {Scan::CtrlF7, PasteWordSearch},
    {Scan::CtrlF8, CharsetMenu},
    {Scan::CtrlF12, ToggleTabulation},
    {Scan::CtrlUp, PageUpCommand},
    {Scan::CtrlDown, PageDownCommand},
    {Scan::CtrlLeft, Left40},
    {Scan::CtrlRight, Right40},
    {Scan::CtrlPgUp, TenPagesUp},
    {Scan::CtrlPgDn, TenPagesDown},
    {Scan::CtrlHome, StartOfLine},
    {Scan::CtrlEnd, EndOfLine},
    {Scan::ShiftF1, ToggleHlNumbers},
    {Scan::ShiftF2, ToggleHlSymbols},
    {Scan::ShiftF3, ToggleHlStrings},
    {Scan::ShiftF4, ToggleHlComment},
    {Scan::ShiftF5, ToggleHlPseudoGraphic},
    {Scan::ShiftF6, ToggleHlBoxLine},
    {Scan::ShiftF7, ToggleHlControl},
    {Scan::Period, MarginPlus},              // . >
    {Scan::Comma, MarginMinus},              // , <
    {Scan::GrayPlus, TabSizePlus},           // gray +
    {Scan::GrayMinus, TabSizeMinus},         // gray -
    {Scan::Space, SpaceCommand},
    {Scan::Backspace, BackToLast},
    {Scan::Minus, PrevBookmark},             // - (main row)
    {Scan::Equals, NextBookmark},            // = (main row)
    {Scan::Del, DeleteShownBookmark},
    {Scan::Ins, AddBookmark},
    {Scan::None, nullptr},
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
