// The dispatch tables of the text view and its bars, in the order of their
// lookup: the first entry whose key (scan code, and character where it names
// one) or last column (bar tables) matches wins. Each key row names its key
// and says what it does, for the manual page; keys that do the same say it
// in the same words.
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
#include "navigation/filter_view.h"
#include "navigation/follow_mode.h"
#include "navigation/go_to.h"
#include "navigation/hex_view.h"
#include "navigation/page_marks.h"
#include "navigation/percent_menu.h"
#include "navigation/search.h"
#include "openin/open_in.h"
#include "startup/open_sequence.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

// The rows of the key table hold a handler that is given nothing but the viewer, while
// ShowFavorites also wants the function that opens a file. This wrapper supplies it, so that the
// F9 row of kTextKeyTable can name a plain handler like the other rows. OpenAnotherFile is handed
// over here and not called: this line opens nothing itself, and it is the place to change if a
// file picked from the favourites should be opened in another way.
void FavoritesCommand(Viewer& v) { ShowFavorites(v, OpenAnotherFile); }

// The text view (F10 is never reached from the keyboard: the loop leaves on it first).
const KeyTableEntry kTextKeyTable[] = {
    {Scan::F1, "F1", ShowHelp, "Help: ten pages in English or Russian."},
    {Scan::F2, "F2", ToggleWrap, "Wrap long lines, or cut them (UnWrap)."},
    {Scan::F3, "F3", SearchAgain, "Search again for the last string."},
    {Scan::F4, "F4", EnterHexView, "The hex view."},
    {Scan::F5, "F5", GoToPosition, "Go to an offset: decimal, hexadecimal (1Fh) or a percentage (50%); or to a line (L1200)."},
    {Scan::F6, "F6", RunDefaultOpenIn, "Open the file in the default external program."},
    {Scan::F7, "F7", SearchDialog,
     "Search, with case folding in every character set, whole words and ? as a wildcard."},
    {Scan::F8, "F8", NextCharsetCommand, "The next character set (DOS, WIN, KOI, UTF)."},
    {Scan::F9, "F9", FavoritesCommand, "The favourite files."},
    {Scan::F10, "F10", ExitCommand, "Leave the viewer."},
    {Scan::X, "x", ExitCommand, "Leave the viewer."},  // x, X, Ctrl-X, Alt-X
    {Scan::Q, "q", ExitCommand, "Leave the viewer."},  // q, as pagers have it
    // / and ?, as pagers have them: the dialog with Backwards off or on.
    {Scan::Slash, "?", SearchDialogBackward, "Search towards the start of the file (the dialog with Backwards on).",
     '?'},
    {Scan::Slash, "/", SearchDialogForward,
     "Search, with case folding in every character set, whole words and ? as a wildcard.", '/'},
    {Scan::PgUp, "PgUp", PageUpCommand, "The previous page."},
    {Scan::PgDn, "PgDn", PageDownCommand, "The next page."},
    {Scan::Home, "Home", StartOfFile, "The start of the file."},
    {Scan::End, "End", EndOfFile, "The end of the file."},
    {Scan::Tab, "Tab", PercentMenu, "The position menu: start, 5% ... 95%, end (also Shift-Tab)."},  // Tab, Shift-Tab
    {Scan::Up, "Up", LineUpCommand, "One line up."},
    {Scan::Down, "Down", LineDownCommand, "One line down."},
    {Scan::Left, "Left", ColumnLeft, "One column left (UnWrap)."},
    {Scan::Right, "Right", ColumnRight, "One column right (UnWrap)."},
    {Scan::AltF1, "Alt-F1", ToggleHtmlFilter,
     "The HTML filter: tags, comments, scripts, styles and the head but its title hidden, entities decoded."},
    {Scan::AltF2, "Alt-F2", ToggleTextFilter, "The text filter: control characters and line ends hidden."},
    {Scan::AltF3, "Alt-F3", ToggleVisibleSpaces,
     "Spaces shown as dots (with highlighting on and the text filter off)."},
    {Scan::AltF4, "Alt-F4", ToggleHighlight,
     "Highlighting of numbers, strings, comments, symbols and pseudo-graphics."},
    {Scan::AltF5, "Alt-F5", EditColours, "Edit the colours over a sample page."},
    {Scan::AltF6, "Alt-F6", OpenInMenu, "The five external programs: choose one, or edit their titles and paths."},
    {Scan::AltF7, "Alt-F7", ToggleWordWrap, "Word wrap."},
    {Scan::AltF9, "Alt-F9", ToggleRemote, "Remote mode: the mouse buttons alone page and scroll."},
    {Scan::AltLeft, "Alt-Left", StartOfLine, "The start of the line."},
    {Scan::AltRight, "Alt-Right", EndOfLine, "The end of the line."},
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
    {Scan::CtrlF1, "Ctrl-F1", HelpLanguageCommand, "The language of the help and the messages."},
    {Scan::CtrlF2, "Ctrl-F2", ToggleHtmlFilter,
     "The HTML filter: tags, comments, scripts, styles and the head but its title hidden, entities decoded."},
    {Scan::CtrlF3, "Ctrl-F3", ToggleTopLineNumber,
     "The number of the top line, after the percentage on screens of 88 columns or more."},
    {Scan::CtrlF4, "Ctrl-F4", ToggleTabulation,
     "Tabulation: a tab advances to the next tab stop, or is shown as a control character."},
    {Scan::CtrlF5, "Ctrl-F5", ChoosePalette, "One of the preset palettes."},
    {Scan::CtrlF6, "Ctrl-F6", SettingsDialog,
     "The settings dialog (among its options: the HTML filter hides tags only)."},
    {Scan::CtrlF7, "Ctrl-F7", PasteWordSearch, "Search for the word under the mouse pointer."},
    {Scan::CtrlF8, "Ctrl-F8", CharsetMenu, "The menu of the six character sets."},
    {Scan::CtrlF9, "Ctrl-F9", ToggleStyleFilter,
     "Overstrike and colours: bold, underline and the colours that man and git output ask for, or their bytes as they are."},
    {Scan::CtrlF12, "Ctrl-F12", ToggleTabulation,
     "Tabulation: a tab advances to the next tab stop, or is shown as a control character."},
    {Scan::CtrlUp, "Ctrl-Up", PageUpCommand, "The previous page."},
    {Scan::CtrlDown, "Ctrl-Down", PageDownCommand, "The next page."},
    {Scan::CtrlLeft, "Ctrl-Left", Left40, "Forty columns left."},
    {Scan::CtrlRight, "Ctrl-Right", Right40, "Forty columns right."},
    {Scan::CtrlPgUp, "Ctrl-PgUp", TenPagesUp, "Ten pages up."},
    {Scan::CtrlPgDn, "Ctrl-PgDn", TenPagesDown, "Ten pages down."},
    {Scan::CtrlHome, "Ctrl-Home", StartOfLine, "The start of the line."},
    {Scan::CtrlEnd, "Ctrl-End", EndOfLine, "The end of the line."},
    {Scan::ShiftF1, "Shift-F1", ToggleHlNumbers, "Highlight numbers."},
    {Scan::ShiftF2, "Shift-F2", ToggleHlSymbols, "Highlight symbols."},
    {Scan::ShiftF3, "Shift-F3", ToggleHlStrings, "Highlight strings."},
    {Scan::ShiftF4, "Shift-F4", ToggleHlComment, "Highlight comments."},
    {Scan::ShiftF5, "Shift-F5", ToggleHlPseudoGraphic, "Highlight pseudo-graphics."},
    {Scan::ShiftF6, "Shift-F6", ToggleHlBoxLine, "Highlight box lines."},
    {Scan::ShiftF7, "Shift-F7", ToggleHlControl, "Highlight control characters."},
    {Scan::Period, ".", MarginPlus, "A wider left margin (also >)."},  // . >
    {Scan::Comma, ",", MarginMinus, "A narrower left margin (also <)."},  // , <
    {Scan::GrayPlus, "gray +", TabSizePlus, "A larger tab size."},
    {Scan::GrayMinus, "gray -", TabSizeMinus, "A smaller tab size."},
    {Scan::Space, "Space", SpaceCommand, "The next page."},
    {Scan::Backspace, "Backspace", BackToLast, "Back to the position before the last move; again, forward."},
    {Scan::Minus, "-", PrevBookmark, "The previous bookmark."},  // - (main row)
    {Scan::Equals, "=", NextBookmark, "The next bookmark further into the file."},  // = (main row)
    {Scan::Del, "Del", DeleteShownBookmark, "Clear the bookmark that holds the top of the page."},
    {Scan::Ins, "Ins", AddBookmark, "Add a bookmark at the top of the page (while bookmarks are sorted by position)."},
    // The letters of pagers; g and G, n and N are told apart by Shift.
    {Scan::J, "j", LineDownCommand, "One line down."},
    {Scan::K, "k", LineUpCommand, "One line up."},
    {Scan::B, "b", PageUpCommand, "The previous page."},
    {Scan::G, "g", StartOfFile, "The start of the file.", 'g'},
    {Scan::G, "G", EndOfFile, "The end of the file.", 'G'},
    {Scan::N, "n", SearchAgain, "Search again for the last string.", 'n'},
    {Scan::N, "N", SearchPrevious, "Search for the last string the other way: the previous match.", 'N'},
    {Scan::M, "m", MarkWordCommand,
     "Mark the word under the mouse pointer, else the search string, on every page in a colour of its own (up to nine; "
     "again: unmarked).",
     'm'},
    {Scan::U, "u", ClearMarksCommand, "Take every mark off, and the marks of the search's other matches until the next search.",
     'u'},
    {Scan::Digit7, "&", FilterCommand,
     "The filtered view: only the lines that hold a string (with the search's options), or with Invert "
     "(Alt-I) only those that do not; the moves, the search and the bookmarks keep to them. An empty string, "
     "or Esc, shows every line again.",
     '&'},
    {Scan::F, "F", FollowCommand, "Follow mode: the end of the file and the text added to it as it comes, until a key.", 'F'},
    {Scan::None, nullptr, nullptr, nullptr},
};

// Apart from the closing row, a number is the last column of a span that begins just after the row
// before, so the numbers must rise: columns 9 to 20 give ToggleWrap and 22 to 29 give SearchAgain.
// The rows of Nothing are one column wide and keep the gaps dead; without {8, Nothing}, column 8
// would fall through to the next row and toggle the wrap. The last span takes everything from 72
// to 132. The handlers are those of F1 to F5, F7, F8 and F10; F6 and F9 have no span here.
const BarTableEntry kNormalBarLeft[] = {
    {7, ShowHelp}, {8, Nothing}, {20, ToggleWrap}, {21, Nothing}, {29, SearchAgain}, {30, Nothing},
    {38, EnterHexView}, {39, Nothing}, {47, GoToPosition}, {48, Nothing}, {58, SearchDialog}, {59, Nothing},
    {70, NextCharsetCommand}, {71, Nothing}, {132, ExitCommand}, {0, nullptr},
};

// Has the same column limits as kNormalBarLeft, row for row, with other commands behind them:
// column 25 is SearchAgain there and ToggleTextFilter here, and columns 72 to 132 leave the viewer
// there but go back to the last position here. A limit moved in one table has to move in the
// other, or the two stop dividing the bar alike. These commands also have keys of their own in
// kTextKeyTable, but not in one group: most are Alt keys, SettingsDialog is Ctrl-F6 and BackToLast
// is Backspace.
const BarTableEntry kNormalBarRight[] = {
    {7, ToggleHtmlFilter}, {8, Nothing}, {20, ToggleWordWrap}, {21, Nothing}, {29, ToggleTextFilter},
    {30, Nothing}, {38, ToggleVisibleSpaces}, {39, Nothing}, {47, ToggleHighlight}, {48, Nothing},
    {58, SettingsDialog}, {59, Nothing}, {70, EditColours}, {71, Nothing}, {132, BackToLast}, {0, nullptr},
};

// The spans touch, as there are no rows of Nothing between them, so every column up to 132
// switches some kind of highlighting: column 20 still toggles the symbols and column 21 already
// toggles the strings. The order is that of Shift-F1 to Shift-F7 in kTextKeyTable, and the
// handlers are the same, so a command changed for one of those keys should be changed here as
// well. The widths differ: the pseudo-graphics take 43 to 56, fourteen columns, where the box
// lines after them take eleven, 57 to 67.
const BarTableEntry kShiftBarTable[] = {
    {9, ToggleHlNumbers}, {20, ToggleHlSymbols}, {31, ToggleHlStrings}, {42, ToggleHlComment},
    {56, ToggleHlPseudoGraphic}, {67, ToggleHlBoxLine}, {132, ToggleHlControl}, {0, nullptr},
};

// Has limits of its own, unlike the two normal bars, so a column says nothing without the table it
// is looked up in: column 40 is EditColours here, but GoToPosition in kNormalBarLeft. The spans
// follow the Alt keys F2, F4, F5, F6, F7 and F9 in that order. Alt-F1 and Alt-F3 work from the
// keyboard but have no span; their commands, the HTML filter and the visible spaces, are found in
// kNormalBarRight. Remote mode takes the whole rest of the bar, from 72 to 132.
const BarTableEntry kAltBarTable[] = {
    {16, ToggleTextFilter}, {17, Nothing}, {32, ToggleHighlight}, {33, Nothing}, {42, EditColours},
    {43, Nothing}, {53, OpenInMenu}, {54, Nothing}, {70, ToggleWordWrap}, {71, Nothing}, {132, ToggleRemote},
    {0, nullptr},
};

// The spans follow Ctrl-F2 and Ctrl-F4 to Ctrl-F8 in order. Ctrl-F1, Ctrl-F3 and Ctrl-F9 have no
// span, and as no other bar table here names their commands either, the help language, the number
// of the top line and the style filter are reached in these tables by key alone. The last gap is
// column 68, not 71 as in the normal and Alt bars, so CharsetMenu begins at 69. A new span goes in
// at its place by column, with a row of Nothing after it, and always before the closing row.
const BarTableEntry kCtrlBarTable[] = {
    {18, ToggleHtmlFilter}, {19, Nothing}, {34, ToggleTabulation}, {35, Nothing}, {44, ChoosePalette},
    {45, Nothing}, {56, SettingsDialog}, {57, Nothing}, {67, PasteWordSearch}, {68, Nothing}, {132, CharsetMenu},
    {0, nullptr},
};

}  // namespace morlanta
