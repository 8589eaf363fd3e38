// Writes the manual page: the template with the version and the key tables
// of the text and the hex view put in, in the tables' own order, each key
// named from its scan code and described by the command it runs. A key
// without a name or a command without a description stops the build, so the
// page always tells of every key the program has, and of what it really does.
//
//   morlanta_man_keys TEMPLATE OUTPUT VERSION
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <utility>
#include <vector>

#include "bookmarks/bookmark_bars.h"
#include "chrome/charset_menu.h"
#include "chrome/option_menus.h"
#include "chrome/toggles.h"
#include "dialogs/exit_program.h"
#include "favorites/favorites.h"
#include "help/colours.h"
#include "help/help_viewer.h"
#include "navigation/go_to.h"
#include "navigation/hex_keys.h"
#include "navigation/hex_view.h"
#include "navigation/percent_menu.h"
#include "navigation/search.h"
#include "openin/open_in.h"
#include "startup/dispatch.h"
#include "view/scrolling.h"

namespace morlanta {
namespace {

// How the manual names a key: the scan code alone decides, as in the lookup.
const char* KeyName(uint8_t scan) {
    // The names are roff text: "\\-" in the source reaches the page as \-, which prints as a minus
    // sign and not as a hyphen. Scan codes without a case, such as 0x5B, give null, and WriteKeys
    // then fails, so a new key in a table needs its case here too.
    switch (scan) {
        case 0x01: return "Esc";
        case 0x02: return "1";
        case 0x03: return "2";
        case 0x04: return "3";
        case 0x05: return "4";
        case 0x06: return "5";
        case 0x07: return "6";
        case 0x08: return "7";
        case 0x09: return "8";
        case 0x0A: return "9";
        case 0x0B: return "0";
        case 0x0C: return "\\-";
        case 0x0D: return "=";
        case 0x0E: return "Backspace";
        case 0x0F: return "Tab";
        case 0x10: return "q";
        case 0x2D: return "x";
        case 0x33: return ",";
        case 0x34: return ".";
        case 0x35: return "/";
        case 0x39: return "Space";
        case 0x3B: return "F1";
        case 0x3C: return "F2";
        case 0x3D: return "F3";
        case 0x3E: return "F4";
        case 0x3F: return "F5";
        case 0x40: return "F6";
        case 0x41: return "F7";
        case 0x42: return "F8";
        case 0x43: return "F9";
        case 0x44: return "F10";
        case 0x47: return "Home";
        case 0x48: return "Up";
        case 0x49: return "PgUp";
        case 0x4A: return "gray \\-";
        case 0x4B: return "Left";
        case 0x4D: return "Right";
        case 0x4E: return "gray +";
        case 0x4F: return "End";
        case 0x50: return "Down";
        case 0x51: return "PgDn";
        case 0x52: return "Ins";
        case 0x53: return "Del";
        case 0x54: return "Shift\\-F1";
        case 0x55: return "Shift\\-F2";
        case 0x56: return "Shift\\-F3";
        case 0x57: return "Shift\\-F4";
        case 0x58: return "Shift\\-F5";
        case 0x59: return "Shift\\-F6";
        case 0x5A: return "Shift\\-F7";
        case 0x5E: return "Ctrl\\-F1";
        case 0x5F: return "Ctrl\\-F2";
        case 0x60: return "Ctrl\\-F3";
        case 0x61: return "Ctrl\\-F4";
        case 0x62: return "Ctrl\\-F5";
        case 0x63: return "Ctrl\\-F6";
        case 0x64: return "Ctrl\\-F7";
        case 0x65: return "Ctrl\\-F8";
        case 0x68: return "Alt\\-F1";
        case 0x69: return "Alt\\-F2";
        case 0x6A: return "Alt\\-F3";
        case 0x6B: return "Alt\\-F4";
        case 0x6C: return "Alt\\-F5";
        case 0x6D: return "Alt\\-F6";
        case 0x6E: return "Alt\\-F7";
        case 0x6F: return "Alt\\-F8";
        case 0x70: return "Alt\\-F9";
        case 0x73: return "Ctrl\\-Left";
        case 0x74: return "Ctrl\\-Right";
        case 0x75: return "Ctrl\\-End";
        case 0x76: return "Ctrl\\-PgDn";
        case 0x77: return "Ctrl\\-Home";
        case 0x78: return "Alt\\-1";
        case 0x79: return "Alt\\-2";
        case 0x7A: return "Alt\\-3";
        case 0x7B: return "Alt\\-4";
        case 0x7C: return "Alt\\-5";
        case 0x7D: return "Alt\\-6";
        case 0x7E: return "Alt\\-7";
        case 0x7F: return "Alt\\-8";
        case 0x80: return "Alt\\-9";
        case 0x81: return "Alt\\-0";
        case 0x84: return "Ctrl\\-PgUp";
        case 0x85: return "F11";
        case 0x86: return "F12";
        case 0x8A: return "Ctrl\\-F12";
        case 0x8D: return "Ctrl\\-Up";
        case 0x91: return "Ctrl\\-Down";
        case 0x9B: return "Alt\\-Left";
        case 0x9D: return "Alt\\-Right";
        case 0xA3: return "Alt\\-Del";
        default: return nullptr;
    }
}

// One command and its text. The command is a function pointer and serves as the search key; the
// text is a string literal, so a pointer to it may outlive the list it came from.
struct Description {
    Command command;
    const char* text;
};

// Each slot's command is a function of its own, so each needs its own entry. Slots counts from 0,
// bookmarks from 1: the value 0 gives ToggleBookmarkSlot<1> and 9 gives ToggleBookmarkSlot<10>.
// The first expansion yields the ten toggles, the second the ten digit commands, and as each ten
// share one text, WriteKeys puts their keys into one paragraph.
template <int... Slots>
std::vector<Description> SlotDescriptions(std::integer_sequence<int, Slots...>) {
    return {
        {ToggleBookmarkSlot<Slots + 1>, "Bookmark 1 ... 10 set to the top of the page."}...,
        {DigitBookmarkSlot<Slots + 1>, "Go to bookmark 1 ... 10."}...};
}

// What each command does, as the user sees it.
std::vector<Description> Descriptions() {
    // The ten is written out here and has to follow kBookmarkCount. The order of this list does
    // not show on the page, which follows the key table. Equal texts do count: PageDownCommand and
    // SpaceCommand both say "The next page." and so share one paragraph in a table that holds
    // both.
    std::vector<Description> d = SlotDescriptions(std::make_integer_sequence<int, 10>{});
    const std::vector<Description> rest = {
        {ShowHelp, "Help: ten pages in English or Russian."},
        {ToggleWrap, "Wrap long lines, or cut them (UnWrap)."},
        {SearchAgain, "Search again for the last string."},
        {EnterHexView, "The hex view."},
        {GoToPosition, "Go to an offset: decimal, hexadecimal (1Fh) or a percentage (50%)."},
        {OpenInDefault, "Open the file in the default external program."},
        {SearchDialog, "Search, with case folding in every character set, whole words and ? as a wildcard."},
        {NextCharsetCommand, "The next character set (DOS, WIN, KOI, UTF)."},
        {FavoritesCommand, "The favourite files."},
        {ExitCommand, "Leave the viewer (also Esc)."},
        {PageUpCommand, "The previous page."},
        {PageDownCommand, "The next page."},
        {StartOfFile, "The start of the file."},
        {EndOfFile, "The end of the file."},
        {PercentMenu, "The position menu: start, 5% ... 95%, end (also Shift\\-Tab)."},
        {LineUpCommand, "One line up."},
        {LineDownCommand, "One line down."},
        {ColumnLeft, "One column left (UnWrap)."},
        {ColumnRight, "One column right (UnWrap)."},
        {ToggleHtmlFilter, "The HTML filter: tags hidden, entities decoded."},
        {ToggleTextFilter, "The text filter: control characters and line ends hidden."},
        {ToggleVisibleSpaces, "Spaces shown as dots (with highlighting on and the text filter off)."},
        {ToggleHighlight, "Highlighting of numbers, strings, comments, symbols and pseudo\\-graphics."},
        {EditColours, "Edit the colours over a sample page."},
        {OpenInMenu, "The five external programs: choose one, or edit their titles and paths."},
        {ToggleWordWrap, "Word wrap."},
        {ToggleRemote, "Remote mode: the mouse buttons alone page and scroll."},
        {StartOfLine, "The start of the line."},
        {EndOfLine, "The end of the line."},
        {DeleteAllBookmarks, "Clear every bookmark."},
        {HelpLanguageCommand, "The language of the help and the messages."},
        {ToggleTabulation, "Tabulation: a tab advances to the next tab stop, or is shown as a control character."},
        {ChoosePalette, "One of the preset palettes."},
        {SettingsDialog, "The settings dialog."},
        {PasteWordSearch, "Search for the word under the mouse pointer."},
        {CharsetMenu, "The menu of the six character sets."},
        {Left40, "Forty columns left."},
        {Right40, "Forty columns right."},
        {TenPagesUp, "Ten pages up."},
        {TenPagesDown, "Ten pages down."},
        {ToggleHlNumbers, "Highlight numbers."},
        {ToggleHlSymbols, "Highlight symbols."},
        {ToggleHlStrings, "Highlight strings."},
        {ToggleHlComment, "Highlight comments."},
        {ToggleHlPseudoGraphic, "Highlight pseudo\\-graphics."},
        {ToggleHlBoxLine, "Highlight box lines."},
        {ToggleHlControl, "Highlight control characters."},
        {MarginPlus, "A wider left margin (also >)."},
        {MarginMinus, "A narrower left margin (also <)."},
        {TabSizePlus, "A larger tab size."},
        {TabSizeMinus, "A smaller tab size."},
        {SpaceCommand, "The next page."},
        {BackToLast, "Back to the position before the last move; again, forward."},
        {PrevBookmark, "The previous bookmark."},
        {NextBookmark, "The next bookmark further into the file."},
        {DeleteShownBookmark, "Clear the bookmark that holds the top of the page."},
        {AddBookmark, "Add a bookmark at the top of the page (while bookmarks are sorted by position)."},
        {LeaveHexView, "Back to the text, from the first byte of the hex page."},
        {GoToHex, "Go to a hexadecimal offset."},
        {HexPageBack, "The previous page."},
        {HexPageForward, "The next page."},
        {HexLineBack, "Sixteen bytes back."},
        {HexLineForward, "Sixteen bytes on."},
        {HexByteBack, "One byte back."},
        {HexByteForward, "One byte on."},
        {HexQuadBack, "Four bytes back."},
        {HexQuadForward, "Four bytes on."},
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

// A plain search by function address. Null means that a key runs a command not listed in
// Descriptions, and WriteKeys takes it as an error, so a new command on a key needs its text
// there.
const char* DescriptionOf(const std::vector<Description>& all, Command c) {
    for (const Description& d : all) {
        if (d.command == c) return d.text;
    }
    return nullptr;
}

// One tagged paragraph per description, its keys in the table's order.
bool WriteKeys(const KeyTableEntry* table, const char* view, std::ostringstream& out) {
    const std::vector<Description> all = Descriptions();
    struct Entry {
        const char* text;
        std::string keys;
    };
    std::vector<Entry> entries;
    // The table carries no length: an entry with scan code 0 ends it, and without one the loop
    // would run past the array.
    for (const KeyTableEntry* e = table; static_cast<uint8_t>(e->scan) != 0; ++e) {
        const auto scan = static_cast<uint8_t>(e->scan);
        const char* name = KeyName(scan);
        const char* text = DescriptionOf(all, e->command);
        // The first bad key ends the run, and if both name and text are missing the message tells
        // of the name. Nothing has gone to out by then, as the paragraphs are written only after
        // the whole table has passed. The int cast makes the stream print a number; a uint8_t
        // would come out as a character.
        if (name == nullptr || text == nullptr) {
            std::cerr << "morlanta_man_keys: the " << view << " key with scan code 0x" << std::hex << int(scan)
                      << (name == nullptr ? " has no name" : " runs a command without a description") << "\n";
            return false;
        }
        Entry* same = nullptr;
        // Texts are compared by content, not by address, because equal literals need not share
        // storage.
        for (Entry& x : entries) {
            if (std::string_view(x.text) == text) same = &x;
        }
        // A known text only gains a key, so a paragraph stands where its first key stood in the
        // table. With PageDownCommand on 0x51 and later SpaceCommand on 0x39, the first makes the
        // entry "PgDn" and the second turns it into "PgDn, Space".
        if (same != nullptr) {
            same->keys += ", ";
            same->keys += name;
        } else {
            entries.push_back({text, name});
        }
    }
    // .TP starts a tagged paragraph, the .B line is its tag in bold, and the next line its body. A
    // description therefore has to be one line and must not start with a dot or an apostrophe,
    // which roff would read as a request; a key may be named "." because it follows .B.
    for (const Entry& x : entries) out << ".TP\n.B " << x.keys << "\n" << x.text << "\n";
    return true;
}

// Only the first occurrence of the mark is replaced, in place; a second one would stay in the
// page. A missing mark is an error, so a template that lost one cannot quietly give a page without
// its keys.
bool Replace(std::string& text, const std::string& mark, const std::string& with) {
    const size_t at = text.find(mark);
    if (at == std::string::npos) {
        std::cerr << "morlanta_man_keys: the template has no " << mark << "\n";
        return false;
    }
    text.replace(at, mark.size(), with);
    return true;
}

}  // namespace
}  // namespace morlanta

// Exit code 2 is for a wrong call, 1 for a failed step. The output is opened last, after both
// tables and all three marks have passed, so an earlier failure leaves an existing output file as
// it was.
int main(int argc, char** argv) {
    using namespace morlanta;
    if (argc != 4) {
        std::cerr << "usage: morlanta_man_keys TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    // Binary mode keeps the line ends as they are; the marks below that end in "\n" need a
    // template with LF ends.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "morlanta_man_keys: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream text, hex;
    if (!WriteKeys(kTextKeyTable, "text view", text) || !WriteKeys(kHexKeyTable, "hex view", hex)) return 1;
    // The two key marks take their line end with them, as the text put in ends with its own;
    // otherwise an empty line would be left, which roff prints as a gap.
    if (!Replace(page, "@TEXT_KEYS@\n", text.str()) || !Replace(page, "@HEX_KEYS@\n", hex.str()) ||
        !Replace(page, "@VERSION@", argv[3])) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    // A failed open leaves the stream in a failed state through the write, so this test reports it
    // too.
    return out.good() ? 0 : 1;
}
