// The help window through whole runs of the viewer: its rows and pages read
// back from the screen, the page keys at both ends, the buttons with keys and
// the mouse, Alt-F1, the closing redraws, and the page kept across runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_pages.h"
#include "support/iconv_text.h"
#include "support/session.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

using namespace keys;

// On 80 x 25 the 72 x 21 window stands at (4, 2): the page area from (6, 4),
// 14 rows of 69 columns; the buttons on row 20, Previous from column 17, Next
// from 36, Close from 51.
constexpr int kPageLeft = 6, kPageTop = 4;
// The window begins on row 2 and its inner rule lies on row 18, so the buttons stand two rows
// below the rule.
constexpr int kButtonRow = 20;
// Each column is the blank cell just left of the button's "[", which belongs to the button and
// carries its colour. For Previous the blank is column 17 and the "[" column 18.
constexpr int kPreviousCol = 17, kNextCol = 36, kCloseCol = 51;
// The two differ only in the background digit, E against F, so reading one cell of a button is
// enough to tell whether it is selected.
constexpr uint8_t kSelectedAttr = 0xE0, kButtonAttr = 0xF0;

constexpr size_t kSettingsOffset = 243;
// 243 + 135 = 378 is the low byte of the stored page number, and 379 is the high byte.
constexpr size_t kHelpPageOffset = kSettingsOffset + 135;

// A row of the screen as UTF-8, decoded by iconv.
std::string Cells(VirtualConsole& c, int row, int col, int n) {
    // The row is cut while it still has one byte per cell. After the conversion a box character
    // takes three bytes, and col and n would no longer count cells. A failed conversion gives a
    // text that matches no expected row, so the comparison reports it.
    std::string utf8;
    if (!IconvToUtf8(c.RowRaw(row).substr(col, n), "CP866", utf8)) return "(not CP 866)";
    return utf8;
}

std::string PageRow(VirtualConsole& c, int i) { return Cells(c, kPageTop + i, kPageLeft, 69); }

// The title in the page's first row, without the rule around it.
std::string Title(VirtualConsole& c) {
    // Skips the strokes at the left, then takes everything up to the next stroke. The blanks
    // around the title stay in the result, so page 0 in English gives " Text Scrolling " and
    // expected titles must be written with them.
    const std::string row = PageRow(c, 0);
    const std::string rule = "─";
    // start and end are byte positions in UTF-8, so the skip goes on by the whole length of the
    // stroke, not by one.
    size_t start = 0;
    while (row.compare(start, rule.size(), rule) == 0) start += rule.size();
    size_t end = row.find(rule, start);
    return row.substr(start, end - start);
}

// The colours of a page row: per cell the foreground digit of its 3xh attribute.
std::string PageColours(VirtualConsole& c, int i) {
    const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int col = 0; col < 69; ++col) {
        const uint8_t a = c.AttrAt(kPageLeft + col, kPageTop + i);
        // 3Bh gives "B" and 30h gives "0". A cell with a background other than 3, such as 70h,
        // gives "?", which occurs in no expected row and so shows up as a mismatch.
        s += (a >> 4) == 3 ? digits[a & 0xF] : '?';
    }
    return s;
}

// Returns 0 for Previous, 1 for Next, 2 for Close, -1 if none is lit and -2 if more than one is. A
// test that expects 0, 1 or 2 therefore also checks that the other two buttons are not lit.
int SelectedButton(VirtualConsole& c) {
    const int cols[] = {kPreviousCol, kNextCol, kCloseCol};
    int selected = -1;
    for (int i = 0; i < 3; ++i) {
        // With Previous and Close both lit, selected goes from -1 to 0 and then to -2. It can't
        // return to a valid number after that, because only -1 lets an index in.
        if (c.AttrAt(cols[i], kButtonRow) == kSelectedAttr) selected = selected == -1 ? i : -2;
    }
    return selected;
}

Session& WithFile(Session& s) {
    // 200 lines are far more than the 25 rows of the screen, and numbered lines let a test tell
    // from one row which part of the file is shown.
    s.dir().Write("a.txt", NumberedLines(200));
    return s;
}

void English(Session& s) {
    // The language is set by a step of the script, so it takes its turn among the keys: call this
    // before queuing the F1 that opens the help. kOn means English and kOff Russian.
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpLanguage = kOn; });
}

// English page 0 as the user sees it, rendered from the stored lines by hand.
const std::vector<std::string> kEnglishPage0 = {
    "─────────── Text Scrolling ───────────────────────────────────────── ",
    "                                                                     ",
    "Up, Down, k, j        Line up/down                                   ",
    "Left, Right           Character left/right                           ",
    "Ctrl-Left, Ctrl-Right 40 characters left/right                       ",
    "PgUp, Ctrl-Up, b      Page up  --- (Ctrl-PgUp - 10 pg.)              ",
    "PgDown, Ctrl-Down     Page down -- (Ctrl-PgDn - 10 pg.)              ",
    "Home, End, g, G       Start/End of file (F - follow the end)         ",
    "Ctrl-Home, Alt-Left   Start of line                                  ",
    "Ctrl-End, Alt-Right   End of line                                    ",
    "< , >                 Screen left/right                              ",
    "─────────── Tabulation ───────────────────────────────────────────── ",
    "                                                                     ",
    "GrayPlus, GrayMinus   Change TabSize                                 ",
};
// One digit per cell of the rows above. In the third row "Up" is EE, the comma and blank FF,
// "Down" EEEE, and "k" and "j" are 1 each. The title row ends in 0 because its rule has 68 columns
// and the 69th cell is never written.
const std::vector<std::string> kEnglishPage0Colours = {
    "11111111111BBBBBBBBBBBBBBBB111111111111111111111111111111111111111110",
    "000000000000000000000000000000000000000000000000000000000000000000000",
    "EEFFEEEEFF1FF10000000000000000000000000000000000000000000000000000000",
    "EEEEFFEEEEE0000000000000000000000000000000000000000000000000000000000",
    "EEEEFEEEEFFEEEEFEEEEE000000000000000000000000000000000000000000000000",
    "EEEEFF8888888FF100000000000000000000111111111000000000000000000000000",
    "EEEEEEFF8888888880000000000000000000111111111000000000000000000000000",
    "EEEEFFEEEFF1FF1000000000000000000000000001000000000000000000000000000",
    "EEEEFEEEEFF8888888800000000000000000000000000000000000000000000000000",
    "EEEEFEEEFF88888888800000000000000000000000000000000000000000000000000",
    "EFFFE0000000000000000000000000000000000000000000000000000000000000000",
    "11111111111BBBBBBBBBBBB1111111111111111111111111111111111111111111110",
    "000000000000000000000000000000000000000000000000000000000000000000000",
    "88881111FF88881111100000000000000000000000000000000000000000000000000",
};

// Russian page 6, the drawing of the top line.
const std::vector<std::string> kRussianPage6 = {
    "─────────── Нажатие мышки на Информационной строке ───────────────── ",
    "                                                                     ",
    "Закл│ ИмяФайла │Длина(Dec)│Кодировка│Колонка │ ТабРазм 8 + / - │ 75% ",
    "                                                                     ",
    "└┬─┘ └───┬────┘ └───┬────┘ └───┬───┘ └───┬───┘ └───┬───┘└┬┘ └┬┘  └┬┘ ",
    " │       └───┐      │       ┌──┘         │         │     │   │    │  ",
    " │ Левая  Маршрут   │  Переключить   увел/умен  вкл/выкл,размер   │  ",
    " │ Правая Избранное │ DOS/Win/KOI8     Отступ      Табуляция      │  ",
    " │                  │   кодировку                                 │  ",
    " ├ Левая  Открыть в │              Левая Новая Позиция (в проц) ──┤  ",
    " └ Правая Подсветка └───────┐       Прав Шагаем по 5 %, Нач/Кон ──┘  ",
    "           Левая   Новая Позиция (10-ное смещение)                   ",
    "           Правая  Новая Позиция (10-ное смещение по умолчанию,      ",
    "                   16-ное с h на конце, проценты - с % )             ",
};
// Blanks have a colour too, although it can't be seen: in " │ Левая  Маршрут" the six E cells are
// the five letters and the blank after them. Changing the spacing of a row above means changing
// its digits here as well.
const std::vector<std::string> kRussianPage6Colours = {
    "11111111111BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB111111111111111110",
    "000000000000000000000000000000000000000000000000000000000000000000000",
    "AAAA00AAAAAAAAA0AAAAAAAAAA0AAAAAAAAA0AAAAAAAA00AAAAAAAA00AA00AA00AAA0",
    "000000000000000000000000000000000000000000000000000000000000000000000",
    "111111111111111111111111111111111111111111111111111111111111111111110",
    "111111111111111111111111111111111111111111111111111111111111111111111",
    "111EEEEEEBBBBBBBBBBB1110000000000000000000000000000000000000000000100",
    "111EEEEEEBBBBBBBBBBB11BBB0BBB0BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB100",
    "111111111111111111111111000000000000000000000000000000000000000000100",
    "111EEEEEEBBBBBBBBBBB111111111111111EEEEEE000000BBBBBBBB00000000111100",
    "111EEEEEEBBBBBBBBBBB1111111111111111EEEEE0000000000BBB000000000111100",
    "11111111111EEEEEE00000000BBBBBBBB000000000000000000000000000000000000",
    "11111111111EEEEEE00000000BBBBBBBB000000000000000000000000000000000000",
    "1111111111111111111000000000FF00000000000000000000000FF00000000000000",
};

// Both vectors must hold 14 entries of 69 cells. EXPECT rather than ASSERT lets the loop go on
// after a mismatch, so one run reports every wrong row.
void ExpectPage(VirtualConsole& c, const std::vector<std::string>& rows, const std::vector<std::string>& colours) {
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(PageRow(c, i), rows[i]) << "row " << i;
        EXPECT_EQ(PageColours(c, i), colours[i]) << "row " << i;
    }
}

// A page as a short reading of its mark-up lays it out: 14 rows of 69 cells,
// characters and attributes, blank in 30h where nothing is written.
struct Expected {
    // Raw CP 866 bytes, one per cell, so that a string index is a column; attrs below runs
    // parallel to it with the attribute byte of the same cell.
    std::string chars[14];
    std::string attrs[14];
};

// Works out the page without calling the viewer's own drawing code, so an error there can't hide
// in the expected values too. A title row runs "@" for 31h, eleven strokes, "`" for 3Bh, the
// title, then "@" again for the strokes up to column 68.
Expected LayOut(const char* text) {
    Expected e;
    for (int r = 0; r < 14; ++r) {
        e.chars[r] = std::string(69, ' ');
        e.attrs[r] = std::string(69, '\x30');
    }
    // The position of a mark in this string is the index of its attribute in attrs below, so both
    // must keep the same order: "{" is at 4 and gives 3Ah.
    const std::string colours = "~^&*{@`";
    const char attrs[] = {'\x3E', '\x30', '\x3F', '\x38', '\x3A', '\x31', '\x3B'};
    // rowOfColumns counts the row ends read so far, while row is where characters are put. They
    // are separate because "$" alone doesn't move the writing place; the next "!" or "#" does.
    // After a "$" that ends the 14th row the count is 14, but nothing is placed there.
    int rowOfColumns = 0, row = 0, col = 0;
    char attr = '\x30';
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '$') {
            ++rowOfColumns;
        } else if (*p == '!' || *p == '#') {
            row = rowOfColumns;
            // "#" starts the second column at 22, as with "Line up/down" beside "Up, Down, k, j".
            // The cells jumped over keep the blank in 30h they were filled with.
            col = *p == '!' ? 0 : 22;
        } else if (colours.find(*p) != std::string::npos) {
            // The colour holds until the next mark. Neither a row end nor "!" or "#" sets it back.
            attr = attrs[colours.find(*p)];
        } else {
            // Row and column aren't checked here: the mark-up has to stay within 14 rows of 69
            // cells.
            e.chars[row][static_cast<size_t>(col)] = *p;
            e.attrs[row][static_cast<size_t>(col)] = attr;
            ++col;
        }
    }
    return e;
}

void ExpectStoredPage(VirtualConsole& c, const char* text, const std::string& label) {
    const Expected e = LayOut(text);
    for (int r = 0; r < 14; ++r) {
        // Compares bytes as they stand in the cells, without iconv, so the stored page and the
        // screen are matched in the same character set.
        EXPECT_EQ(c.RowRaw(kPageTop + r).substr(kPageLeft, 69), e.chars[r]) << label << " row " << r;
        std::string attrs;
        // Gathers the attributes into a string so that a whole row is compared at once and a
        // failure shows all of it.
        for (int col = 0; col < 69; ++col) attrs += static_cast<char>(c.AttrAt(kPageLeft + col, kPageTop + r));
        EXPECT_EQ(attrs, e.attrs[r]) << label << " row " << r;
    }
}

// Every page of both languages, turned to from the one before, shows exactly
// its own cells: nothing of a longer page before it is left standing.
TEST(HelpScenario, EveryPageOfBothLanguagesCellForCell) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.Keys({F1});
    for (int i = 0; i < 10; ++i) {
        if (i > 0) s.Keys({PgDn});
        // i is captured by value because the check runs later, when the script reaches it and the
        // loop is long over.
        s.Check([i](VirtualConsole& c) { ExpectStoredPage(c, kEnglishHelpPages[i], "English " + std::to_string(i)); });
    }
    // Alt-F1 keeps the page number, so the Russian pages begin at 9 and are walked backwards with
    // PgUp. Between them the two loops test turning in both directions.
    s.Keys({AltF1});
    for (int i = 9; i >= 0; --i) {
        if (i < 9) s.Keys({PgUp});
        s.Check([i](VirtualConsole& c) { ExpectStoredPage(c, kRussianHelpPages[i], "Russian " + std::to_string(i)); });
    }
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, OpensWithItsOwnRowsTheWindowAndTheStoredPage) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.Keys({F1}).Check([](VirtualConsole& c) {
        EXPECT_EQ(Cells(c, 0, 0, 80),
                  " Morlantair v1.2.62  ▌  Advanced Text Viewer  ▌    Read-only, any size, CP 866  ");
        EXPECT_EQ(c.AttrAt(0, 0), 0x30);
        EXPECT_EQ(c.AttrAt(79, 0), 0x30);
        EXPECT_EQ(Cells(c, 24, 0, 80),
                  "  Up, Down - Page scroll ▌ Alt-F1 -- English/Russian  ▌  Home, End - Start/End  ");
        EXPECT_EQ(c.AttrAt(0, 24), 0x30);
        // The double frame with its caption, the rule on window row 16.
        std::string top = "╔";
        for (int i = 0; i < 31; ++i) top += "═";
        top += " Help! ";
        for (int i = 0; i < 32; ++i) top += "═";
        // 1 + 31 + 7 + 32 + 1 = 72 cells, the width of the window. The caption begins at window
        // column 32, which is screen column 4 + 32 = 36, the cell whose light green is checked
        // below.
        EXPECT_EQ(Cells(c, 2, 4, 72), top + "╗");
        EXPECT_EQ(c.AttrAt(4, 2), 0x30);
        EXPECT_EQ(c.AttrAt(36, 2), 0x3A);
        // Window row 16 is screen row 2 + 16 = 18. The rule starts right after the frame, in
        // column 5.
        EXPECT_EQ(Cells(c, 18, 4, 2), "║─");
        EXPECT_EQ(Cells(c, kButtonRow, kPreviousCol, 46), " [ Previous ] ▄     [ Next ] ▄     [ Close ] ▄");
        ExpectPage(c, kEnglishPage0, kEnglishPage0Colours);
        // Next is the button selected whenever the window opens, so Enter or Space turns forward
        // at once.
        EXPECT_EQ(SelectedButton(c), 1);
    });
    s.Keys({Esc});
    RunToEnd(s);
}


TEST(HelpScenario, RussianPageSixCellForCell) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    s.Check([&s](VirtualConsole&) {
        s.viewer().settings.helpLanguage = kOff;
        // Page 6 is set before F1, so it is drawn as the first page of a fresh window, with no
        // other page under it.
        s.viewer().settings.helpPage.set(6);
    });
    s.Keys({F1}).Check([](VirtualConsole& c) { ExpectPage(c, kRussianPage6, kRussianPage6Colours); });
    s.Keys({Esc});
    RunToEnd(s);
}

// Every page of both languages, by its title, in the order of the keys.
TEST(HelpScenario, PageKeysTurnThroughBothEnds) {
    const std::vector<std::string> english = {
        " Text Scrolling ", " Main Functional Key ", " Alt Functional Key ", " Ctrl Functional Key ",
        " Shift Functional Key ", " Mouse click in text window ", " Mouse click on main Top Line ",
        " Bookmarks ", " Favorites ", " Other "};
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpPage.set(3); });
    std::vector<std::string> seen;
    // Only collects the title when its step runs. seen must therefore live until RunToEnd has
    // returned, and the comparison has to come after that call.
    auto note = [&seen](VirtualConsole& c) { seen.push_back(Title(c)); };
    s.Keys({F1}).Check(note);
    s.Keys({Down}).Check(note).Keys({PgDn}).Check(note).Keys({Up}).Check(note).Keys({PgUp}).Check(note);
    s.Keys({End}).Check(note).Keys({Home}).Check(note);
    // Home left page 0, so nine PgDn end on page 9. The pages noted are 3, 4, 5, 4, 3, 9, 0 and 9.
    for (int i = 0; i < 9; ++i) s.Keys({PgDn});
    s.Check(note).Keys({Esc});
    RunToEnd(s);
    const std::vector<std::string> expected = {english[3], english[4], english[5], english[4], english[3],
                                               english[9], english[0], english[9]};
    EXPECT_EQ(seen, expected);
}

TEST(HelpScenario, NextOnTheLastPageSelectsPreviousAndPreviousOnTheFirstSelectsNext) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    Viewer& v = s.viewer();
    s.Keys({F1, End}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Other ");
        EXPECT_EQ(SelectedButton(c), 1);
    });
    // There is no page 10, so Down leaves the number at 9 and moves the selection from Next to
    // Previous instead of going round to page 0.
    s.Keys({Down}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Other ");
        EXPECT_EQ(v.settings.helpPage.get(), 9);
        EXPECT_EQ(SelectedButton(c), 0);
        EXPECT_EQ(c.AttrAt(kNextCol, kButtonRow), kButtonAttr);
    });
    // Enter now pushes Previous.
    s.Keys({Enter}).Check([&](VirtualConsole& c) {
        // Going from page 9 to 8 leaves Previous selected, so pressing Enter again would go on
        // turning back. The selection jumps only when a turn is refused at an end.
        EXPECT_EQ(Title(c), " Favorites ");
        EXPECT_EQ(SelectedButton(c), 0);
    });
    s.Keys({Home, Up}).Check([&](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Text Scrolling ");
        EXPECT_EQ(SelectedButton(c), 1);
    });
    // Space pushes the selected button as Enter does. The refused Up has just selected Next, so
    // this goes to page 1.
    s.Keys({Space}).Check([&](VirtualConsole& c) { EXPECT_EQ(Title(c), " Main Functional Key "); });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, GrayLeftAndRightWrapAndEnterOnCloseCloses) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    // The window opens on button 1. Left goes to 0, Left again wraps to 2, Right wraps back to 0,
    // and the last Left reaches Close for Enter to push.
    s.Keys({F1, Left}).Check([](VirtualConsole& c) { EXPECT_EQ(SelectedButton(c), 0); });
    s.Keys({Left}).Check([](VirtualConsole& c) { EXPECT_EQ(SelectedButton(c), 2); });
    s.Keys({Right}).Check([](VirtualConsole& c) { EXPECT_EQ(SelectedButton(c), 0); });
    s.Keys({Left, Enter}).Check([&s](VirtualConsole& c) {
        EXPECT_EQ(c.RowRaw(kPageTop).substr(0, 6), "line 4");
        EXPECT_EQ(s.viewer().dialog.selectedButton, 0);
    });
    RunToEnd(s);
}

// The keypad's arrows and paging keys with Num Lock off carry character 0:
// they turn no page and move no button.
TEST(HelpScenario, KeypadKeysWithCharacterZeroDoNothing) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpPage.set(4); });
    // The low byte of a key word is its character and is zero in the first eight. The last,
    // 0x1E61, has the character 61h and must be ignored as well. Had the paging keys worked, End
    // would have left page 9 instead of 4.
    s.Keys({F1, 0x5000, 0x5100, 0x4800, 0x4900, 0x4700, 0x4F00, 0x4B00, 0x4D00, 0x1E61})
        .Check([&s](VirtualConsole& c) {
            EXPECT_EQ(Title(c), " Shift Functional Key ");
            EXPECT_EQ(s.viewer().settings.helpPage.get(), 4);
            EXPECT_EQ(SelectedButton(c), 1);
        });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, EscRedrawsThePageAndTheNormalBar) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    std::vector<std::string> before;
    s.Keys({Down, Down}).Check([&](VirtualConsole& c) {
        for (int r = 0; r < 25; ++r) before.push_back(c.RowRaw(r));
    });
    s.Keys({F1, PgDn, Esc}).Check([&](VirtualConsole& c) {
        for (int r = 0; r < 25; ++r) EXPECT_EQ(c.RowRaw(r), before[r]) << "row " << r;
        EXPECT_EQ(c.RowRaw(24).substr(0, 7), "F1 Help");
    });
    RunToEnd(s);
}

TEST(HelpScenario, InTheHexViewEscBringsTheHexPageAndBarBack) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    std::vector<std::string> before;
    s.Keys({F4}).Check([&](VirtualConsole& c) {
        for (int r = 0; r < 25; ++r) before.push_back(c.RowRaw(r));
        // In the hex view the bar has its own key names. Keeping all 25 rows, this one included,
        // lets the last check tell that bar from the normal one.
        EXPECT_EQ(c.RowRaw(24).substr(0, 39), "F1 Help                        F4 Text ");
    });
    s.Keys({F1}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(2, 36, 7), " Help! "); });
    s.Keys({Esc}).Check([&](VirtualConsole& c) {
        for (int r = 0; r < 25; ++r) EXPECT_EQ(c.RowRaw(r), before[r]) << "row " << r;
    });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, AltF1ReopensTheSamePageInTheOtherLanguage) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    Viewer& v = s.viewer();
    s.Check([&](VirtualConsole&) { v.settings.helpPage.set(6); });
    s.Keys({F1}).Check([](VirtualConsole& c) { EXPECT_EQ(Title(c), " Mouse click on main Top Line "); });
    s.Keys({AltF1}).Check([&](VirtualConsole& c) {
        EXPECT_FALSE(IsOn(v.settings.helpLanguage));
        ExpectPage(c, kRussianPage6, kRussianPage6Colours);
        // The window is opened anew in the other language, so the selection is at Next again, as
        // after F1.
        EXPECT_EQ(SelectedButton(c), 1);
    });
    s.Keys({AltF1}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(IsOn(v.settings.helpLanguage));
        EXPECT_EQ(Title(c), " Mouse click on main Top Line ");
    });
    // One Esc is enough after two changes of language: the reopened windows don't lie on top of
    // each other.
    s.Keys({Esc}).Check([](VirtualConsole& c) { EXPECT_EQ(c.RowRaw(1).substr(0, 6), "line 1"); });
    RunToEnd(s);
}

// The page left is stored in the settings file (offset 135 of the block, 16
// bits, little-endian) and the next run opens there.
TEST(HelpScenario, ThePageSurvivesARestart) {
    std::string ini;
    {
        Session s({"a.txt"});
        WithFile(s);
        English(s);
        // Home and two PgDn give page 2. The first Esc closes the help and the second leaves the
        // viewer, which has to end before the settings file is read.
        s.Keys({F1, Home, PgDn, PgDn, Esc, Esc});
        RunResult r = s.Run();
        EXPECT_TRUE(r.exited);
        ini = s.dir().Read("bin/Morlanta.INI");
    }
    // An ASSERT, because the bytes at 378 and 379 are read next and must exist.
    ASSERT_EQ(ini.size(), 5681u);
    EXPECT_EQ(static_cast<uint8_t>(ini[kHelpPageOffset]), 2);
    EXPECT_EQ(static_cast<uint8_t>(ini[kHelpPageOffset + 1]), 0);
    // English isn't called for this session. The English title expected below shows that the
    // language, like the page, comes from the settings file.
    Session s({"a.txt"});
    WithFile(s);
    s.dir().Write("bin/Morlanta.INI", ini);
    s.Keys({F1}).Check([](VirtualConsole& c) { EXPECT_EQ(Title(c), " Alt Functional Key "); });
    s.Keys({Esc});
    RunToEnd(s);
}

// A stored page number past the last page (a damaged file) opens the first.
TEST(HelpScenario, AStoredPagePastTheLastOpensTheFirst) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    // 1234h is 4660, while the pages run from 0 to 9.
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpPage.set(0x1234); });
    s.Keys({F1}).Check([](VirtualConsole& c) { EXPECT_EQ(Title(c), " Text Scrolling "); });
    // Down leads to page 1, so the number itself was put back to 0 and not just the page drawn.
    s.Keys({Down}).Check([](VirtualConsole& c) { EXPECT_EQ(Title(c), " Main Functional Key "); });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, MouseOverTheButtons) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    VirtualConsole& con = s.console();
    s.Keys({F1});
    // Moving onto Previous selects it; a click on Next turns the page.
    con.MoveMouse(kPreviousCol + 3, kButtonRow).Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(SelectedButton(c), 0);
    });
    // The click also carries the pointer from Previous to Next, so the selection follows it from 0
    // to 1 as the page turns.
    con.Click(kNextCol + 2, kButtonRow).Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Main Functional Key ");
        EXPECT_EQ(SelectedButton(c), 1);
    });
    // Pressed on Previous, moved off and released there: nothing.
    con.MoveMouse(kPreviousCol, kButtonRow).MouseDown(kMouseLeft).Wait(2).Check([](VirtualConsole& c) {
        // 70h is neither the selected nor the plain button colour, so a held button can be told
        // from both.
        EXPECT_EQ(c.AttrAt(kPreviousCol + 1, kButtonRow), 0x70);  // drawn pushed
    });
    con.MoveMouse(kPreviousCol, kButtonRow - 3).Wait(2).MouseUp().Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Main Functional Key ");
        EXPECT_EQ(SelectedButton(c), 0);
    });
    // Previous twice: page 0, then Next is selected and the page stays.
    con.Click(kPreviousCol + 5, kButtonRow).Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Text Scrolling ");
    });
    con.Click(kPreviousCol + 5, kButtonRow).Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(Title(c), " Text Scrolling ");
        // The pointer still rests on Previous, yet Next is selected: a refused turn moves the
        // selection for the mouse just as it does for the keys.
        EXPECT_EQ(SelectedButton(c), 1);
    });
    // A press off the buttons carried onto one is no click.
    con.MoveMouse(40, 10).MouseDown(kMouseLeft).Wait(2).MoveMouse(kNextCol + 1, kButtonRow).Wait(2).MouseUp().Wait(2)
        .Check([](VirtualConsole& c) { EXPECT_EQ(Title(c), " Text Scrolling "); });
    // The row checks show that Close redraws the text page and the normal bar, as Esc does.
    con.Click(kCloseCol + 4, kButtonRow).Wait(2).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.RowRaw(1).substr(0, 6), "line 1");
        EXPECT_EQ(c.RowRaw(24).substr(0, 7), "F1 Help");
    });
    RunToEnd(s);
}

TEST(HelpScenario, TheF1AreaOfTheBarOpensTheHelp) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.console().Click(3, 24).Wait(3).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(2, 36, 7), " Help! ");
        EXPECT_EQ(Title(c), " Text Scrolling ");
    });
    s.Keys({Esc});
    RunToEnd(s);
}

TEST(HelpScenario, FullScreenLeavesTheTopAndBottomRowsToTheText) {
    Session s({"/d", "a.txt"});
    WithFile(s);
    English(s);
    s.Check([&s](VirtualConsole&) { s.viewer().settings.remoteFullScreen = kOn; });
    s.Keys({AltF9, F1}).Check([](VirtualConsole& c) {
        // In full screen, row r shows line r + 1 of the file from row 0 to row 24. The help must
        // leave out the two rows of its own that it otherwise writes there.
        EXPECT_EQ(c.RowRaw(0).substr(0, 6), "line 1");
        EXPECT_EQ(c.RowRaw(24).substr(0, 7), "line 25");
        EXPECT_EQ(c.Text(2, 36, 7), " Help! ");
    });
    s.Keys({Esc}).Check([](VirtualConsole& c) { EXPECT_EQ(c.RowRaw(3).substr(0, 6), "line 4"); });
    s.Keys({AltF9});
    RunToEnd(s);
}

}  // namespace
}  // namespace morlanta::test
