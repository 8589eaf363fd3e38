// A change of the layout (wrap, word wrap, the text filter, TABs, the HTML
// filter, the character set, the margin, the tab size) moves the top to the
// start of the row of the new layout that holds the top byte, so that Up and
// Down from there meet the same rows as everywhere else. Positions in the
// long lines are worked out by hand from 80-column rows: in Wrap mode a line
// is cut at the multiples of 10,000, in UnWrap mode every 500 bytes after
// the first 10,000 are a row of their own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chrome/charset_menu.h"
#include "chrome/option_menus.h"
#include "chrome/toggles.h"
#include "files/charsets.h"
#include "support/menu_fixtures.h"
#include "support/session.h"
#include "support/view_fixtures.h"
#include "support/view_fuzz.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

// Ten letters and a space: with word wrap an 80-column row holds seven of
// them (77 bytes), without it 80 bytes.
std::string Words(size_t bytes) { return Repeat("abcdefghij ", bytes); }

// The text rows of the screen.
std::string Screen(ViewerHarness& h) {
    std::string s;
    for (int row = 1; row <= h.v().view.geometry.textRows; ++row) s += h.Row(row) + "\n";
    return s;
}

struct Settings {
    bool wrap = true;
    bool wordWrap = false;
    uint8_t charset = kCharsetDos;
};

void Apply(Viewer& v, const Settings& s) {
    ViewOptions o;
    o.wrap = s.wrap;
    o.wordWrap = s.wordWrap;
    ApplyOptions(v, o);
    v.settings.charset = s.charset;
}

// The screen a viewer shows at `top` when it had the settings from the start.
std::string FreshScreen(const std::string& text, const Settings& s, FilePos top) {
    ViewerHarness h(text);
    Apply(h.v(), s);
    ShowAt(h.v(), top);
    return Screen(h);
}

// F2, Alt-F7 and F8 in lines of one and of 3.6 million bytes, after page
// downs: the top moves to the start of its row in the new layout, Up and
// Down from there come back to the same screen, and Up alone leads back to
// the first page.
TEST(LayoutChange, TheTopMovesToTheStartOfItsRowInTheNewLayout) {
    const size_t big = 3600000;
    std::string cyrillic;  // "а" in UTF-8, two bytes a letter: rows of 160 bytes in UTF-8, of 80 in KOI8
    while (cyrillic.size() < big) cyrillic += "\xD0\xB0";
    struct Case {
        const char* name;
        std::string text;
        Settings before;
        void (*toggle)(Viewer&);
        Settings after;
        int pageDowns;
        FilePos top;      // after the page downs
        FilePos relaid;   // after the toggle: the start of the row that holds `top`
    };
    const Settings wrap{true, false, kCharsetDos};
    const Settings unwrap{false, false, kCharsetDos};
    const Settings words{true, true, kCharsetDos};
    const Settings koi{true, false, kCharsetKoi};
    const Settings utf8{true, false, kCharsetUtf8};
    const Case cases[] = {
        // 23 rows of 80 down: one row of UnWrap mode holds the first 10,000 bytes.
        {"F2 in a long line near its start", Letters(big), wrap, ToggleWrap, unwrap, 1, 1840, 0},
        // 230 rows: 125 up to the cut at 10,000, then 105 more; the piece at 18,000 holds it.
        {"F2 in a long line past a cut", Letters(big), wrap, ToggleWrap, unwrap, 10, 18400, 18000},
        {"F2 in a short line", Letters(6000), wrap, ToggleWrap, unwrap, 1, 1840, 0},
        // Rows of 77: the 24th starts at 1,771.
        {"Alt-F7 in a long line near its start", Words(big), wrap, ToggleWordWrap, words, 1, 1840, 1771},
        // After the cut at 10,000 (inside a word: 10,000 = 11 x 909 + 1) a row
        // of 76, then rows of 77 from 10,076: the 109th starts at 18,392.
        {"Alt-F7 in a long line past a cut", Words(big), wrap, ToggleWordWrap, words, 10, 18400, 18392},
        {"Alt-F7 in a short line", Words(6000), wrap, ToggleWordWrap, words, 1, 1840, 1771},
        // KOI8 to UTF-8: rows of 160 bytes, the 12th starts at 1,760; past the cut 10,000 + 52 x 160.
        {"F8 in a long line near its start", cyrillic, koi, NextCharsetCommand, utf8, 1, 1840, 1760},
        {"F8 in a long line past a cut", cyrillic, koi, NextCharsetCommand, utf8, 10, 18400, 18320},
        {"F8 in a short line", cyrillic.substr(0, 6000), koi, NextCharsetCommand, utf8, 1, 1840, 1760},
    };
    for (const Case& c : cases) {
        ViewerHarness h(c.text);
        Viewer& v = h.v();
        Apply(v, c.before);
        Redraw(v);
        for (int i = 0; i < c.pageDowns; ++i) ASSERT_TRUE(PageDown(v)) << c.name;
        ASSERT_EQ(v.view.topPos, c.top) << c.name;
        const int reads = h.system().reads;
        c.toggle(v);
        ASSERT_EQ(v.view.topPos, c.relaid) << c.name;
        // The row is found from the last cut: a bounded part of the line is read.
        EXPECT_LE(h.system().reads - reads, 2) << c.name;
        const std::string relaid = Screen(h);
        EXPECT_EQ(relaid, FreshScreen(c.text, c.after, c.relaid)) << c.name;
        std::string why;
        EXPECT_TRUE(CheckViewPage(h, c.text, why)) << c.name << ": " << why;
        // Down and Up, and Up and Down, come back to the same screen.
        if (LineDown(v)) {
            ASSERT_TRUE(LineUp(v)) << c.name;
            EXPECT_EQ(v.view.topPos, c.relaid) << c.name;
            EXPECT_EQ(Screen(h), relaid) << c.name;
        }
        if (c.relaid > 0) {
            ASSERT_TRUE(LineUp(v)) << c.name;
            ASSERT_TRUE(LineDown(v)) << c.name;
            EXPECT_EQ(v.view.topPos, c.relaid) << c.name;
            EXPECT_EQ(Screen(h), relaid) << c.name;
        }
        // Up alone reaches the first page, a row at a time.
        for (int i = 0; i < 1000 && v.view.topPos > 0; ++i) {
            const FilePos from = v.view.topPos;
            ASSERT_TRUE(LineUp(v)) << c.name;
            ASSERT_LT(v.view.topPos, from) << c.name;
        }
        EXPECT_EQ(v.view.topPos, 0u) << c.name;
        EXPECT_EQ(Screen(h), FreshScreen(c.text, c.after, 0)) << c.name;
    }
}

// The keys of a user, through the main loop: in a line of 3.6 million
// letters, PgDn, F2, Down and Up come back to the page F2 showed (the row of
// UnWrap mode that holds the old top is the line's first); and a window made
// narrower keeps the row that holds the top, here in rows of 90 after the cut
// at 10,000.
TEST(LayoutChange, KeysAndAResizeKeepTheRowThatHoldsTheTop) {
    using namespace keys;
    const std::string text = Letters(3600000);
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", text);
    auto firstRows = [&](FilePos top, int cols, bool cut) {
        return [=](VirtualConsole& c) {
            EXPECT_EQ(c.Row(1), cut ? text.substr(top, static_cast<size_t>(cols) - 1) + ">"
                                    : text.substr(top, static_cast<size_t>(cols)));
        };
    };
    s.Keys({PgDn})
        .Check(firstRows(1840, 80, false))
        .Keys({F2})
        .Check(firstRows(0, 80, true))
        .Keys({Up, Down})
        .Check(firstRows(10000, 80, true))
        .Keys({Up})
        .Check(firstRows(0, 80, true))
        .Keys({F2, CtrlPgDn})
        .Check(firstRows(18400, 80, false));  // 230 rows: 125 up to the cut, then 105
    s.console().ResizeWindow(90, 25);
    s.Check(firstRows(10000 + 93 * 90, 90, false))
        .Keys({Up})
        .Check(firstRows(10000 + 92 * 90, 90, false))
        .Keys({Down})
        .Check(firstRows(10000 + 93 * 90, 90, false));
    const RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// The menus that change the layout do the same: the character-set menu,
// which shows the page in each set it passes, and word wrap in the settings
// dialog.
TEST(LayoutChange, TheMenusMoveTheTopToTheStartOfItsRowToo) {
    std::string cyrillic;
    while (cyrillic.size() < 300000) cyrillic += "\xD0\xB0";
    ViewerHarness h(cyrillic);
    Viewer& v = h.v();
    Apply(v, Settings{true, false, kCharsetKoi});
    Redraw(v);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(PageDown(v));
    ASSERT_EQ(v.view.topPos, 18400u);
    // KOI8 to Mac and ISO (rows of 80 bytes again), then UTF-8: rows of 160.
    v.dialog.click.left = false;
    h.console().Keys({keys::Down, keys::Down, keys::Down, keys::Esc});
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    ASSERT_EQ(v.settings.charset, kCharsetUtf8);
    EXPECT_EQ(v.view.topPos, 18320u);
    EXPECT_EQ(Screen(h), FreshScreen(cyrillic, Settings{true, false, kCharsetUtf8}, 18320));

    ViewerHarness words(Words(300000));
    Viewer& w = words.v();
    Apply(w, Settings{true, false, kCharsetDos});
    Redraw(w);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(PageDown(w));
    ASSERT_EQ(w.view.topPos, 18400u);
    words.console().Keys({keys::Down, keys::Space, keys::Enter});  // the second item: word wrap
    EXPECT_TRUE(Closes([&] { SettingsDialog(w); }));
    ASSERT_TRUE(IsOn(w.settings.wordWrap));
    PutViewBack(w);
    EXPECT_EQ(w.view.topPos, 18392u);
    EXPECT_EQ(Screen(words), FreshScreen(Words(300000), Settings{true, true, kCharsetDos}, 18392));
}

// The start of the row that holds the byte at `pos`, in the layout the
// viewer has now: walked one screen row at a time from the start of the
// logical line (found in the text itself), over the whole text held as one
// block, so that the cuts of a long line are decided inside it.
FilePos RowStartHolding(const Viewer& v, const std::string& text, FilePos pos) {
    const size_t lf = pos > 0 ? text.rfind('\n', pos - 1) : std::string::npos;
    const FilePos lineStart = lf == std::string::npos ? 0 : static_cast<FilePos>(lf + 1);
    return LastRowBefore(WholeTextInput(v, text), lineStart, pos + 1);
}

// Every toggle that can move where rows start, over files of every kind and
// tops reached by moves in several layouts: after the toggle the top is the
// start of the row of the new layout that holds the old top byte.
TEST(LayoutChange, AfterEveryToggleTheTopIsARowStartOfTheNewLayout) {
    std::string lines;
    std::mt19937 rng(2027);
    static const char* const kPieces[] = {"word ", "longerword ", "  ", "\t", "\n", "\r\n", "x=-3; ", "a", "\r"};
    while (lines.size() < 30000) {
        if (rng() % 40 == 0) lines += Letters(200 + rng() % 400) + "\n";
        lines += kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
    }
    std::string russian;  // "Жил-был кот.\tДа " in UTF-8, lines of 300 letters or so
    while (russian.size() < 30000) {
        russian += "\xD0\x96\xD0\xB8\xD0\xBB-\xD0\xB1\xD1\x8B\xD0\xBB \xD0\xBA\xD0\xBE\xD1\x82.\t\xD0\x94\xD0\xB0 ";
        if (russian.size() % 11 == 0) russian += "\n";
    }
    struct File {
        const char* name;
        std::string text;
        uint8_t charset;
    };
    const File files[] = {
        {"one line of 50,000 letters", Letters(50000), kCharsetDos},
        {"one line of words", Words(3000), kCharsetDos},
        {"lines of words, TABs and CR LF", lines, kCharsetDos},
        {"Russian in UTF-8, read as KOI8", russian, kCharsetKoi},
        {"Russian in UTF-8", russian, kCharsetUtf8},
        {"HTML", Repeat("<p>Text <b>bold</b> &amp; &lt;more&gt;\tand a <a href=\"x\">link</a>.\n", 30000), kCharsetDos},
        {"control bytes", Repeat("ab\x01\x02\x1b cd" + std::string(10, '\0') + "ef\r\n\x7f", 30000), kCharsetDos},
    };
    struct Toggle {
        const char* name;
        void (*command)(Viewer&);
    };
    const Toggle toggles[] = {
        {"F2", ToggleWrap},          {"Alt-F7", ToggleWordWrap},   {"Alt-F2", ToggleTextFilter},
        {"Ctrl-F4", ToggleTabulation}, {"Alt-F1", ToggleHtmlFilter}, {"F8", NextCharsetCommand},
        {"margin +", MarginPlus},    {"margin -", MarginMinus},    {"tab size +", TabSizePlus},
        {"tab size -", TabSizeMinus},
    };
    struct Start {
        const char* name;
        void (*move)(Viewer&);
    };
    const Start starts[] = {
        {"three pages down",
         [](Viewer& v) {
             for (int i = 0; i < 3; ++i) PageDown(v);
         }},
        {"the end, then five lines up",
         [](Viewer& v) {
             EndOfFile(v);
             for (int i = 0; i < 5; ++i) LineUp(v);
         }},
        {"ten pages down, a line down", [](Viewer& v) {
             TenPagesDown(v);
             LineDown(v);
         }},
    };
    std::vector<ViewOptions> layouts(2);
    layouts[1].wrap = false;
    std::mt19937 draws(21);
    for (int i = 0; i < 3; ++i) layouts.push_back(RandomViewOptions(draws));
    for (const File& f : files) {
        for (size_t l = 0; l < layouts.size(); ++l) {
            for (const Start& start : starts) {
                for (const Toggle& t : toggles) {
                    ViewerHarness h(f.text);
                    Viewer& v = h.v();
                    ApplyOptions(v, layouts[l]);
                    v.settings.charset = f.charset;
                    Redraw(v);
                    start.move(v);
                    const std::string name = std::string(f.name) + ", layout " + std::to_string(l) + ", " +
                                             start.name + ", " + t.name;
                    const FilePos top = v.view.topPos;
                    if (top >= f.text.size()) continue;
                    ASSERT_EQ(top, RowStartHolding(v, f.text, top)) << name << ": the move left no row start";
                    t.command(v);
                    EXPECT_EQ(v.view.topPos, RowStartHolding(v, f.text, top)) << name << " from " << top;
                    // The check knows cells that show their own byte (no tags or entities).
                    std::string why;
                    const bool plain = !IsOn(v.settings.htmlFilter);
                    EXPECT_TRUE(!plain || CheckViewPage(h, f.text, why)) << name << ": " << why;
                }
            }
        }
    }
}

}  // namespace
}  // namespace morlanta::test
