// The dispatch tables of the text view and the hex view, in the order of
// their lookup: the first entry whose scan code (key tables) or last column
// (bar tables) matches wins. Commands that need an argument come through the
// small adapters below.
#include "startup/dispatch.h"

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

namespace {

template <int Slot>
void ToggleBookmarkN(Viewer& v) {
    ToggleBookmark(v, Slot);
}

template <int Slot>
void GoToBookmarkN(Viewer& v) {
    GoToBookmark(v, Slot);
}

// The main-row digit of a slot, as the keyboard gives it: "1" .. "9", "0".
template <int Slot>
void DigitBookmarkN(Viewer& v) {
    constexpr KeyWord kDigitKeys[kBookmarkCount] = {0x0231, 0x0332, 0x0433, 0x0534, 0x0635,
                                                    0x0736, 0x0837, 0x0938, 0x0A39, 0x0B30};
    HandleBookmarkKey(v, kDigitKeys[Slot - 1]);
}

}  // namespace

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
    {0x78, ToggleBookmarkN<1>},    // Alt-1
    {0x79, ToggleBookmarkN<2>},
    {0x7A, ToggleBookmarkN<3>},
    {0x7B, ToggleBookmarkN<4>},
    {0x7C, ToggleBookmarkN<5>},
    {0x7D, ToggleBookmarkN<6>},
    {0x7E, ToggleBookmarkN<7>},
    {0x7F, ToggleBookmarkN<8>},
    {0x80, ToggleBookmarkN<9>},
    {0x81, ToggleBookmarkN<10>},   // Alt-0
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

// The bookmark lines of the top row end at column 78: a click beyond does nothing.
const BarTableEntry kToggleBookmarkBar[] = {
    {18, Nothing}, {21, ToggleBookmarkN<1>}, {22, Nothing}, {25, ToggleBookmarkN<2>}, {26, Nothing},
    {29, ToggleBookmarkN<3>}, {30, Nothing}, {33, ToggleBookmarkN<4>}, {34, Nothing}, {37, ToggleBookmarkN<5>},
    {38, Nothing}, {41, ToggleBookmarkN<6>}, {42, Nothing}, {45, ToggleBookmarkN<7>}, {46, Nothing},
    {49, ToggleBookmarkN<8>}, {50, Nothing}, {53, ToggleBookmarkN<9>}, {54, Nothing}, {58, ToggleBookmarkN<10>},
    {61, Nothing}, {66, DeleteShownBookmark}, {67, Nothing}, {78, DeleteAllBookmarks}, {0, nullptr},
};

const BarTableEntry kGoToBookmarkBar[] = {
    {18, Nothing}, {21, GoToBookmarkN<1>}, {22, Nothing}, {25, GoToBookmarkN<2>}, {26, Nothing},
    {29, GoToBookmarkN<3>}, {30, Nothing}, {33, GoToBookmarkN<4>}, {34, Nothing}, {37, GoToBookmarkN<5>},
    {38, Nothing}, {41, GoToBookmarkN<6>}, {42, Nothing}, {45, GoToBookmarkN<7>}, {46, Nothing},
    {49, GoToBookmarkN<8>}, {50, Nothing}, {53, GoToBookmarkN<9>}, {54, Nothing}, {58, GoToBookmarkN<10>},
    {61, Nothing}, {69, PrevBookmark}, {70, Nothing}, {78, NextBookmark}, {0, nullptr},
};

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
    {0x78, ToggleBookmarkN<1>},  // Alt-1
    {0x79, ToggleBookmarkN<2>},
    {0x7A, ToggleBookmarkN<3>},
    {0x7B, ToggleBookmarkN<4>},
    {0x7C, ToggleBookmarkN<5>},
    {0x7D, ToggleBookmarkN<6>},
    {0x7E, ToggleBookmarkN<7>},
    {0x7F, ToggleBookmarkN<8>},
    {0x80, ToggleBookmarkN<9>},
    {0x81, ToggleBookmarkN<10>}, // Alt-0
    {0xA3, DeleteAllBookmarks},  // Alt-Del
    {0x73, HexQuadBack},         // Ctrl-Left
    {0x74, HexQuadForward},      // Ctrl-Right
    {0x02, DigitBookmarkN<1>},   // 1, with any modifier
    {0x03, DigitBookmarkN<2>},
    {0x04, DigitBookmarkN<3>},
    {0x05, DigitBookmarkN<4>},
    {0x06, DigitBookmarkN<5>},
    {0x07, DigitBookmarkN<6>},
    {0x08, DigitBookmarkN<7>},
    {0x09, DigitBookmarkN<8>},
    {0x0A, DigitBookmarkN<9>},
    {0x0B, DigitBookmarkN<10>},  // 0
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
