// The on-screen keyboard in whole runs of the viewer: shown and hidden with
// the label of the Open File dialog, letters typed with the mouse in both
// layouts and shift states, its special keys, clicks that hit no key, the
// choice kept in the settings file, and no keyboard without a mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iconv_text.h"
#include "support/session.h"
#include "support/settings_fixtures.h"
#include "ui/cell_output.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The Open File dialog on 80 x 25: its label row, and the keyboard's cell.
constexpr int kLabelCol = 40, kLabelRow = 8;
constexpr int kBoardCol = 10, kBoardRow = 11;
constexpr size_t kBlock = 243;  // the settings block's place in the settings file
constexpr size_t kShowKeyboard = 76, kKeyboardShift = 75, kKeyboardEnglish = 77;

std::string Cp866(const std::string& utf8) { return InCharset(utf8, "CP866"); }

// The rows of character keys, typed by hand, with the column of the first
// key's label in the picture: the keys stand four columns apart.
struct KeyRow {
    int row, firstLabel;
    const char* english;
    const char* russian;  // UTF-8
};
const KeyRow kKeyRows[] = {
    {1, 2, "`1234567890-=", "`1234567890-="},
    {3, 8, "qwertyuiop[]", "йцукенгшщзхъ"},
    {5, 9, "asdfghjkl;'", "фывапролджэ"},
    {7, 8, "zxcvbnm,./\\", "ячсмитьбюё\\"},
};

struct Cell {
    int col, row;
};

// The screen cell of the key that types `letter` (unshifted, UTF-8) in the
// layout given, on a keyboard whose top-left cell is at `row` of the screen.
Cell KeyCell(const std::string& letter, bool english, int row = kBoardRow) {
    for (const KeyRow& r : kKeyRows) {
        std::string keys = english ? r.english : Cp866(r.russian);
        size_t at = keys.find(english ? letter : Cp866(letter));
        if (at != std::string::npos) return {kBoardCol + r.firstLabel + 4 * static_cast<int>(at), row + r.row};
    }
    ADD_FAILURE() << "no key for " << letter;
    return {0, 0};
}

// Clicks the keys of a word given as UTF-8 letters, one letter a string.
void ClickWord(Session& s, std::initializer_list<const char*> letters, bool english = false, int row = kBoardRow) {
    for (const char* l : letters) {
        Cell c = KeyCell(l, english, row);
        s.console().Click(c.col, c.row);
    }
}

// The special keys' cells on the screen (one cell of each).
constexpr Cell kShiftKey{kBoardCol + 2, kBoardRow + 7};
constexpr Cell kLayoutKey{kBoardCol + 8, kBoardRow + 9};
constexpr Cell kEscKey{kBoardCol + 39, kBoardRow + 9};
constexpr Cell kBackKey{kBoardCol + 55, kBoardRow + 1};
constexpr Cell kSpaceBar{kBoardCol + 28, kBoardRow + 9};
constexpr Cell kLeftKey{kBoardCol + 54, kBoardRow + 9};
constexpr Cell kRightKey{kBoardCol + 58, kBoardRow + 9};
constexpr Cell kHomeKey{kBoardCol + 52, kBoardRow + 7};
constexpr Cell kEnterKey{kBoardCol + 56, kBoardRow + 4};
constexpr Cell kCapsKey{kBoardCol + 3, kBoardRow + 5};

std::string Field(Session& s) { return s.viewer().dialog.fileToOpen; }

// A run that opens the Open File dialog and shows the keyboard.
struct Board {
    Session s{{"a.txt"}};
    Board() {
        s.dir().Write("a.txt", NumberedLines(40));
        s.Keys({CtrlN});
        s.console().Click(kLabelCol, kLabelRow);
    }
};

TEST(OnScreenKeyboard, TheLabelShowsTheRussianPictureUnderTheOpenFileDialog) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(40));
    uint8_t under = 0, right = 0, corner = 0;
    s.Keys({CtrlN}).Check([&](VirtualConsole& c) {
        under = c.AttrAt(kBoardCol + 2, kBoardRow + 11);
        right = c.AttrAt(kBoardCol + 61, kBoardRow + 1);
        corner = c.AttrAt(kBoardCol + 61, kBoardRow);
    });
    s.console().Click(kLabelCol, kLabelRow);
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(kLabelRow).find("[ Hide Keyboard ]"), std::string::npos) << c.Row(kLabelRow);
        const char* expected[] = {
            "╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤══════╗",
            "║ ` │ 1 │ 2 │ 3 │ 4 │ 5 │ 6 │ 7 │ 8 │ 9 │ 0 │ - │ = │ Back ║",
            "╟───┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬────╢",
            "║ Tab │ й │ ц │ у │ к │ е │ н │ г │ ш │ щ │ з │ х │ ъ │    ║",
            "╟─────┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┴┬──┘<──┘║",
            "║ Caps │ ф │ ы │ в │ а │ п │ р │ о │ л │ д │ ж │ э │ Enter ║",
            "╟─────┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴──┬┴───┬───╢",
            "║Shift│ я │ ч │ с │ м │ и │ т │ ь │ б │ ю │ ё │ \\ │Home│End║",
            "╟────┬┴───┴──┬┴───┴┬──┴───┴───┴───┴──┬┴──┬┴──┬┴──┬┴──┬─┴┬──╢",
            "║Ctrl│English│ Alt │                 │Esc│ ? │Ins│Del│<─│─>║",
            "╚════╧═══════╧═════╧═════════════════╧═══╧═══╧═══╧═══╧══╧══╝",
        };
        for (int r = 0; r < 11; ++r) EXPECT_EQ(c.Text(kBoardRow + r, kBoardCol, 60), expected[r]) << "row " << r;
        // Colour set 1: black on light grey, blue labels, dark grey special keys.
        EXPECT_EQ(c.AttrAt(kBoardCol, kBoardRow), 0x70);
        EXPECT_EQ(c.AttrAt(kBoardCol + 8, kBoardRow + 3), 0x71);  // й
        EXPECT_EQ(c.AttrAt(kBoardCol + 7, kBoardRow + 3), 0x70);  // beside its label
        EXPECT_EQ(c.AttrAt(kBoardCol + 55, kBoardRow + 1), 0x78);  // Back
        EXPECT_EQ(c.AttrAt(kBoardCol + 25, kBoardRow + 9), 0x78);  // the space bar
        // The window shadow: the row under it from its third column, the two
        // columns right of it from its second row.
        EXPECT_EQ(c.AttrAt(kBoardCol + 2, kBoardRow + 11), ShadowOf(under));
        EXPECT_EQ(c.AttrAt(kBoardCol + 61, kBoardRow + 1), ShadowOf(right));
        EXPECT_EQ(c.AttrAt(kBoardCol + 61, kBoardRow), corner);
    });
    s.Run();
}

TEST(OnScreenKeyboard, ClickedRussianLettersReachTheInputLineAsCp866) {
    Board b;
    ClickWord(b.s, {"п", "р", "и", "в", "е", "т"});
    b.s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(b.s), Cp866("привет"));
        EXPECT_EQ(c.Text(5, 7, 6), "привет");  // the input line on the screen
    });
    b.s.Run();
}

TEST(OnScreenKeyboard, ShiftAndTheLayoutKeyChangeTheLabelsAndTheNextLetter) {
    Board b;
    b.s.console().Click(kShiftKey.col, kShiftKey.row);
    b.s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(kBoardRow + 3, kBoardCol, 14), "║ Tab │ Й │ Ц ");
        EXPECT_EQ(c.Text(kBoardRow + 1, kBoardCol, 14), "║ ~ │ ! │ \" │ ");
    });
    ClickWord(b.s, {"я"});
    b.s.console().Click(kLayoutKey.col, kLayoutKey.row);
    b.s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(kBoardRow + 3, kBoardCol, 14), "║ Tab │ Q │ W ");
        EXPECT_EQ(c.Text(kBoardRow + 9, kBoardCol, 13), "║Ctrl│Russian");
        EXPECT_EQ(c.Text(kBoardRow + 1, kBoardCol, 14), "║ ~ │ ! │ @ │ ");
    });
    ClickWord(b.s, {"q", "2"}, true);
    b.s.console().Click(kShiftKey.col, kShiftKey.row);
    ClickWord(b.s, {"q", "2"}, true);
    b.s.console().Click(kLayoutKey.col, kLayoutKey.row);
    ClickWord(b.s, {"й"});
    b.s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(b.s), Cp866("ЯQ@q2й"));
        EXPECT_EQ(c.Text(kBoardRow + 9, kBoardCol, 13), "║Ctrl│English");
    });
    b.s.Run();
    EXPECT_EQ(b.s.viewer().settings.keyboardShift, kOff);
    EXPECT_EQ(b.s.viewer().settings.keyboardEnglish, kOff);
}

TEST(OnScreenKeyboard, SpecialKeysEditTheLineAndEscEmptiesItWithoutClosingTheDialog) {
    Board b;
    ClickWord(b.s, {"д", "о", "м"});
    b.s.console().Click(kBackKey.col, kBackKey.row);  // Backspace
    b.s.Check([&](VirtualConsole&) { EXPECT_EQ(Field(b.s), Cp866("до")); });
    b.s.console().Click(kHomeKey.col, kHomeKey.row);
    ClickWord(b.s, {"ж"});
    b.s.console().Click(kSpaceBar.col, kSpaceBar.row);
    b.s.console().Click(kLeftKey.col, kLeftKey.row);
    b.s.console().Click(kLeftKey.col, kLeftKey.row);
    b.s.console().Click(kCapsKey.col, kCapsKey.row);  // nothing
    b.s.Check([&](VirtualConsole&) { EXPECT_EQ(Field(b.s), Cp866("ж до")); });
    b.s.console().Click(kRightKey.col, kRightKey.row);
    b.s.console().Click(kBoardCol + 30, kBoardRow + 6, kMouseRight);  // right click: Backspace
    b.s.Check([&](VirtualConsole&) { EXPECT_EQ(Field(b.s), Cp866(" до")); });
    b.s.console().Click(kEscKey.col, kEscKey.row);
    b.s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(b.s), "");
        EXPECT_NE(c.Row(3).find(" Open File "), std::string::npos);
        EXPECT_NE(c.Row(kLabelRow).find("[ Hide Keyboard ]"), std::string::npos);
    });
    ClickWord(b.s, {"б"});
    b.s.Check([&](VirtualConsole&) { EXPECT_EQ(Field(b.s), Cp866("б")); });
    b.s.Run();
}

TEST(OnScreenKeyboard, ClicksThatHitNoKeyDoNothing) {
    Board b;
    ClickWord(b.s, {"к", "о", "т"});
    std::string before;
    b.s.Check([&](VirtualConsole& c) { before = c.Screen(); });
    const Cell misses[] = {
        {kBoardCol + 10, kBoardRow + 3},  // the border between й and ц
        {kBoardCol, kBoardRow + 5},       // the left frame
        {kBoardCol + 59, kBoardRow + 5},  // the right frame, the last column of the rectangle
        {kBoardCol + 20, kBoardRow + 2},  // a line between two rows of keys
        {kBoardCol + 20, kBoardRow + 10},  // the bottom frame, the last row of the rectangle
        {kBoardCol + 2, kBoardRow + 9},   // Ctrl
        {kBoardCol + 16, kBoardRow + 9},  // Alt
    };
    for (const Cell& m : misses) b.s.console().Click(m.col, m.row);
    b.s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(Field(b.s), Cp866("кот"));
        EXPECT_EQ(c.Screen(), before);
    });
    // A click beyond the keyboard's rectangle and the dialog is a click
    // outside: the dialog closes.
    b.s.console().Click(kBoardCol + 5, kBoardRow + 12);
    b.s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(3).find(" Open File "), std::string::npos); });
    b.s.Run();
}

TEST(OnScreenKeyboard, EnglishNameTypedWithTheMouseOpensTheFile) {
    Board b;
    b.s.dir().Write("b.txt", "second file\n");
    b.s.console().Click(kLayoutKey.col, kLayoutKey.row);
    ClickWord(b.s, {"b", ".", "t", "x", "t"}, true);
    b.s.console().Click(kEnterKey.col, kEnterKey.row);
    b.s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(1).find("second file"), std::string::npos) << c.Row(1); });
    b.s.Run();
}

TEST(OnScreenKeyboard, HidingRedrawsTheDialogWithTheTextKept) {
    Board b;
    ClickWord(b.s, {"с", "о", "н"});
    b.s.console().Click(kLabelCol, kLabelRow + 1);  // the label rows go on below the label
    b.s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(kLabelRow).find("[ Show Keyboard ]"), std::string::npos) << c.Row(kLabelRow);
        EXPECT_NE(c.Row(kBoardRow + 3).find("line "), std::string::npos) << c.Row(kBoardRow + 3);
        EXPECT_EQ(c.Text(5, 7, 3), "сон");
        EXPECT_EQ(Field(b.s), Cp866("сон"));
    });
    // Where the keyboard stood is outside the dialog now.
    b.s.console().Click(kSpaceBar.col, kSpaceBar.row);
    b.s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(3).find(" Open File "), std::string::npos); });
    b.s.Run();
}

// Shown or hidden, the choice is stored and the next run starts with it.
TEST(OnScreenKeyboard, TheChoiceIsKeptInTheSettingsFile) {
    std::string ini;
    {
        Board b;
        b.s.console().Click(kShiftKey.col, kShiftKey.row);
        b.s.Keys({Esc, F10});
        b.s.Run();
        ini = b.s.dir().Read("bin/Morlanta.INI");
        ASSERT_EQ(ini.size(), 5681u);
        EXPECT_EQ(ByteAt(ini, kBlock + kShowKeyboard), 0x01);
        EXPECT_EQ(ByteAt(ini, kBlock + kKeyboardShift), 0x01);
        EXPECT_EQ(ByteAt(ini, kBlock + kKeyboardEnglish), 0xFF);
    }
    {
        Session s({"a.txt"});
        s.dir().Write("a.txt", "text\n");
        s.dir().Write("bin/Morlanta.INI", ini);
        s.Keys({CtrlN}).Check([](VirtualConsole& c) {
            EXPECT_NE(c.Row(kLabelRow).find("[ Hide Keyboard ]"), std::string::npos);
            EXPECT_EQ(c.Text(kBoardRow + 3, kBoardCol, 10), "║ Tab │ Й ");
        });
        s.console().Click(kLabelCol, kLabelRow);
        s.Keys({Esc, F10});
        s.Run();
        EXPECT_EQ(ByteAt(s.dir().Read("bin/Morlanta.INI"), kBlock + kShowKeyboard), 0xFF);
    }
}

TEST(OnScreenKeyboard, WithoutAMouseThereIsNoKeyboard) {
    std::string ini;
    {
        Board b;
        b.s.Keys({Esc, F10});
        b.s.Run();
        ini = b.s.dir().Read("bin/Morlanta.INI");
        ASSERT_EQ(ByteAt(ini, kBlock + kShowKeyboard), 0x01);
    }
    Session s({"a.txt"});
    s.console().SetMousePresent(false);
    s.dir().Write("a.txt", "text\n");
    s.dir().Write("bin/Morlanta.INI", ini);
    s.Keys({CtrlN}).Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(kLabelRow).find("[ Show Keyboard ]"), std::string::npos) << c.Row(kLabelRow);
        EXPECT_EQ(c.Text(kBoardRow, kBoardCol, 1), " ");
    });
    s.console().Click(kLabelCol, kLabelRow);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(kBoardRow, kBoardCol, 1), " "); });
    s.Run();
    EXPECT_EQ(s.viewer().settings.showKeyboard, kOff);
}

// The search dialog: its label on window row 6, the keyboard one row lower.
constexpr int kSearchLabelRow = 10, kSearchBoardRow = 12;

TEST(OnScreenKeyboard, ARussianWordTypedWithTheMouseIsFoundByTheSearch) {
    Session s({"a.txt"});
    const std::string text = NumberedLines(30) + Cp866("Жила-была Щука в реке\n") + NumberedLines(30);
    s.dir().Write("a.txt", text);
    s.Keys({F7});
    s.console().Click(kLabelCol, kSearchLabelRow);
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(kSearchLabelRow).find("[ Hide Keyboard ]"), std::string::npos) << c.Row(kSearchLabelRow);
        EXPECT_EQ(c.Text(kSearchBoardRow + 5, kBoardCol, 14), "║ Caps │ ф │ ы");
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos);
    });
    ClickWord(s, {"щ", "у", "к", "а"}, false, kSearchBoardRow);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(5, 11, 4), "щука"); });
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.viewer().settings.searchText)), Cp866("щука"));
        EXPECT_TRUE(s.viewer().search.lastSearchFound);
        EXPECT_EQ(s.viewer().search.foundFirst, text.find(Cp866("Щука")));
    });
    s.Run();
}

TEST(OnScreenKeyboard, TheSearchDialogKeepsItsKeyboardClicksToItself) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(60));
    s.Keys({F7});
    s.console().Click(kLabelCol, kSearchLabelRow + 1);  // the frame under the label counts too
    ClickWord(s, {"к", "и", "т"}, false, kSearchBoardRow);
    s.console().Click(kBoardCol + 20, kSearchBoardRow + 4);                // a line between keys
    s.console().Click(kBoardCol + 59, kSearchBoardRow + 10);               // the rectangle's last cell
    s.console().Click(kBoardCol + 30, kSearchBoardRow + 6, kMouseRight);  // Backspace, not Enter
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos);
        EXPECT_EQ(c.Text(5, 11, 3), "ки ");
    });
    s.console().Click(kEscKey.col, kSearchBoardRow + 9);  // the keyboard's Esc empties the line
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos);
        EXPECT_EQ(c.Text(5, 11, 3), "   ");
    });
    ClickWord(s, {"д", "а"}, false, kSearchBoardRow);
    s.console().Click(kLabelCol, kSearchLabelRow);  // hidden: the dialog again, the text kept
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(kSearchLabelRow).find("[ Show Keyboard ]"), std::string::npos);
        EXPECT_NE(c.Row(kSearchBoardRow + 5).find("line "), std::string::npos) << c.Row(kSearchBoardRow + 5);
        EXPECT_EQ(c.Text(5, 11, 3), "да ");
    });
    // Without the keyboard, the same cell is outside the window: cancelled.
    s.console().Click(kBoardCol + 30, kSearchBoardRow + 6);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(3).find("S e a r c h"), std::string::npos); });
    s.Run();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.viewer().settings.searchText)), Cp866("да"));
}

// On a larger screen the dialog and its keyboard move by the centre offset:
// (100 - 80) / 2 columns and (30 - 25) / 2 rows.
TEST(OnScreenKeyboard, OnALargerScreenTheKeyboardMovesWithTheDialog) {
    Session s({"a.txt"}, 100, 30);
    s.dir().Write("a.txt", NumberedLines(60));
    s.Keys({F7});
    s.console().Click(kLabelCol + 10, kSearchLabelRow + 2);
    s.Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(kSearchBoardRow + 2 + 3, kBoardCol + 10, 10), "║ Tab │ й ");
    });
    s.console().Click(KeyCell("ю", false).col + 10, KeyCell("ю", false, kSearchBoardRow).row + 2);
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(5 + 2, 11 + 10, 2), "ю "); });
    s.Run();
}

// Every kind of key, clicked in the search dialog after "abc" was typed on
// the real keyboard. Cells are relative to the keyboard's top-left cell.
TEST(OnScreenKeyboard, EachKindOfKeyInTheSearchDialog) {
    const Cell q{8, 3}, two{10, 1}, shift{2, 7}, layout{8, 9}, back{55, 1}, tab{3, 3}, caps{3, 5}, home{52, 7},
        end{57, 7}, ctrl{2, 9}, alt{16, 9}, space{28, 9}, esc{39, 9}, question{43, 9}, ins{47, 9}, del{51, 9},
        left{54, 9}, right{58, 9};
    struct Case {
        const char* name;
        std::vector<Cell> clicks;
        std::string text;  // UTF-8, then as the search string holds it in CP 866
    };
    const Case cases[] = {
        {"Russian", {q, two}, "abcй2"},
        {"Russian shifted", {shift, q, two}, "abcЙ\""},
        {"English", {layout, q, two}, "abcq2"},
        {"English shifted", {layout, shift, q, two}, "abcQ@"},
        {"Back", {back}, "ab"},
        {"Tab", {tab}, "abc\t"},
        {"Home, ?", {home, question}, "?abc"},
        {"Home, End, space", {home, end, space}, "abc "},
        {"Left, Del", {left, del}, "ab"},
        {"Left, Right, Left, Ins", {left, right, left, ins, question}, "ab?c"},
        {"Esc", {esc}, ""},
        {"Caps, Ctrl, Alt", {caps, ctrl, alt}, "abc"},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(60));
        s.Keys({F7, 'a', 'b', 'c'});
        s.console().Click(kLabelCol, kSearchLabelRow);
        for (const Cell& k : c.clicks) s.console().Click(kBoardCol + k.col, kSearchBoardRow + k.row);
        std::string text;
        bool open = false;
        s.Check([&](VirtualConsole& con) {
            text = reinterpret_cast<const char*>(s.viewer().settings.searchText);
            open = con.Row(3).find("S e a r c h") != std::string::npos;
        });
        s.Run();
        EXPECT_EQ(text, Cp866(c.text)) << c.name;
        EXPECT_TRUE(open) << c.name;
    }
}

TEST(OnScreenKeyboard, EnterOnTheKeyboardStartsTheSearch) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(30) + Cp866("ёлка\n"));
    s.Keys({F7});
    s.console().Click(kLabelCol, kSearchLabelRow);
    ClickWord(s, {"ё", "л"}, false, kSearchBoardRow);
    s.console().Click(kBoardCol + 55, kSearchBoardRow + 5);  // Enter
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(3).find("S e a r c h"), std::string::npos);
        EXPECT_TRUE(s.viewer().search.lastSearchFound);
        EXPECT_EQ(s.viewer().search.foundFirst, NumberedLines(30).size());
    });
    s.Run();
}

}  // namespace
}  // namespace morlanta::test
