// The search as the user meets it: F7, typing, Enter, F3, the message of a
// failed search and the dialog again, the word under the mouse pointer.
#include <gtest/gtest.h>

#include <string>

#include "files/charsets.h"
#include "files/file_window.h"
#include "support/iconv_text.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

TEST(SearchScenario, F7FindsAndF3GoesOnOneByteLater) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", std::string(100, '.') + "aaaa" + std::string(100, '.'));
    s.Keys({F7});
    TypeText(s, "aa");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 100u); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 101u); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 102u); });
    s.Keys({F3});  // wraps round to the first again
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 100u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A right click anywhere in the dialog's window searches, as Enter does.
TEST(SearchScenario, ARightClickInTheDialogSearchesAsEnterDoes) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", std::string(100, '.') + "aaaa" + std::string(100, '.'));
    s.Keys({F7});
    TypeText(s, "aa");
    s.console().Click(40, 5, kMouseRight);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 100u);
        EXPECT_EQ(c.Screen().find(" S e a r c h "), std::string::npos) << c.Screen();  // the dialog closed
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A UTF-8 file opened for the first time reads as UTF-8; a Russian word
// typed in the dialog finds its letters of either case, and the match is
// marked over its four cells.
TEST(SearchScenario, ARussianWordIsFoundInAUtf8File) {
    Session s({"a.txt"});
    // "Первая строка\n" takes 26 bytes, "Вторая: " 14, "ёлка и " 12: ёлка at 40, Ёлка at 52.
    s.dir().Write("a.txt", "Первая строка\nВторая: ёлка и Ёлка.\n");
    s.Keys({F7});
    TypeText(s, InCharset("ЁЛКА", "CP866"));
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.RowRaw(0).substr(40, 3), "UTF");
        EXPECT_EQ(s.viewer().search.foundFirst, 40u);
        EXPECT_EQ(s.viewer().search.foundEnd, 48u);
        EXPECT_EQ(c.Row(2), "Вторая: ёлка и Ёлка." + std::string(60, ' '));
        const uint8_t found = s.viewer().settings.palette[2];
        for (int col = 8; col < 12; ++col) EXPECT_EQ(c.AttrAt(col, 2) >> 4, found) << col;
        EXPECT_NE(c.AttrAt(12, 2) >> 4, found);
        EXPECT_NE(c.AttrAt(7, 2) >> 4, found);
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 52u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A file of many large reads: the match far down is shown on the page as
// the third line, marked, with the block holding it, and F3 finds the next
// one after the wrap.
TEST(SearchScenario, AMatchFarIntoALargeFileIsShownOnItsPage) {
    Session s({"a.txt"});
    // Lines of 49 dots and a line end: line n starts at 50 n.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += std::string(49, '.') + "\n";
    text.replace(50 * 9000 + 10, 6, "Needle");  // line 9000, column 10
    text.replace(50 * 5 + 20, 6, "needle");     // line 5, above the page where the search starts
    s.dir().Write("a.txt", text);
    s.Keys({PgDn});
    s.Keys({F7});
    TypeText(s, "NEEDLE");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        const Viewer& v = s.viewer();
        EXPECT_EQ(v.search.foundFirst, 50u * 9000 + 10);
        EXPECT_EQ(v.view.topPos, 50u * 8998);
        EXPECT_EQ(WithoutTrailingBlanks(c.Row(3)), std::string(10, '.') + "Needle" + std::string(33, '.'));
        const uint8_t found = v.settings.palette[2];
        for (int col = 10; col < 16; ++col) EXPECT_EQ(c.AttrAt(col, 3) >> 4, found) << col;
        EXPECT_NE(c.AttrAt(16, 3) >> 4, found);
        EXPECT_TRUE(InBlock(v.file, v.search.foundFirst));
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 50u * 5 + 20);
        EXPECT_TRUE(s.viewer().search.wrapped);
        EXPECT_EQ(WithoutTrailingBlanks(c.Row(3)), std::string(20, '.') + "needle" + std::string(23, '.'));
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(SearchScenario, TheSearchDialogShowsItsOptions) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(10));
    s.Keys({F7, AltW});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Row(3);
        EXPECT_EQ(WithoutTrailingBlanks(c.Text(7, 10, 60)), "     [ ] Match case     [x] Whole Words     [ ] Mask (?)");
        EXPECT_EQ(WithoutTrailingBlanks(c.Text(8, 10, 60)), "     [ ] Regular expression (Alt-R)   [ ] Backwards (Alt-B)");
        EXPECT_EQ(c.Row(24).substr(0, 33), "Alt-S Match case, Alt-W WholeWord");
    });
    s.Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().settings.optWholeWords, kOn);
}

// Each option of the dialog: its Alt key, and a left click on the first or
// the last cell of its label, toggle it, with the "x" inside its own brackets;
// a click on the blank before the label toggles nothing. Backwards, on the
// second line, starts from the 0 of a settings file that never had it.
TEST(SearchScenario, EachOptionTogglesByItsAltKeyAndByAClickOnItsLabel) {
    // The options lines as the dialog draws them, from column 10 of rows 7 and 8.
    const std::string lines[] = {"     [ ] Match case     [ ] Whole Words     [ ] Mask (?)    ",
                                 "     [ ] Regular expression (Alt-R)   [ ] Backwards (Alt-B) ",
                                 "     [ ] All character sets (Alt-A)" + std::string(25, ' ')};
    constexpr int kLineCol = 10, kFirstLineRow = 7;
    const struct {
        KeyWord alt;
        int line;
        const char* label;
        Flag SettingsBlock::*flag;
    } options[] = {{AltS, 0, "[ ] Match case", &SettingsBlock::optMatchCase},
                   {AltW, 0, "[ ] Whole Words", &SettingsBlock::optWholeWords},
                   {AltM, 0, "[ ] Mask (?)", &SettingsBlock::optMask},
                   {AltR, 1, "[ ] Regular expression (Alt-R)", &SettingsBlock::optRegex},
                   {AltB, 1, "[ ] Backwards (Alt-B)", &SettingsBlock::optBackward},
                   {AltA, 2, "[ ] All character sets (Alt-A)", &SettingsBlock::optAllCharsets}};
    for (const auto& o : options) {
        const std::string& line = lines[o.line];
        const int row = kFirstLineRow + o.line;
        const int first = kLineCol + static_cast<int>(line.find(o.label));
        const int last = first + static_cast<int>(std::string(o.label).size()) - 1;
        std::string withX = line;
        withX[static_cast<size_t>(first - kLineCol + 1)] = 'x';
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(10));
        Viewer& v = s.viewer();
        v.settings.optBackward = 0;
        v.settings.optAllCharsets = 0;
        v.settings.optRegex = 0;
        s.Keys({F7, o.alt});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Text(row, kLineCol, 60), withX) << o.label;
            EXPECT_EQ(v.settings.*o.flag, kOn) << o.label;
        });
        s.console().Click(first, row);
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Text(row, kLineCol, 60), line) << o.label;
            EXPECT_EQ(v.settings.*o.flag, kOff) << o.label;
        });
        s.console().Click(last, row);
        s.Check([&](VirtualConsole&) { EXPECT_EQ(v.settings.*o.flag, kOn) << o.label; });
        s.console().Click(first - 1, row);
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(c.Text(row, kLineCol, 60), withX) << o.label;
            EXPECT_EQ(v.settings.*o.flag, kOn) << o.label;
        });
        s.Keys({Esc});
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

// ? searches towards the start from the top of the page, n goes on that
// way and says when it wrapped to the end, N goes the other way; / searches
// forward again.
TEST(SearchScenario, QuestionMarkSearchesBackAndNGoesTheOtherWay) {
    const std::string wrappedEnd = " Search wrapped to the end";
    const std::string wrappedStart = " Search wrapped to the start";
    const std::string text =
        NumberedLines(50) + "needle\n" + NumberedLines(50) + "needle\n" + NumberedLines(50) + "needle\n" + NumberedLines(50);
    const FilePos first = NumberedLines(50).size();
    const FilePos second = first + 7 + NumberedLines(50).size();
    const FilePos third = second + 7 + NumberedLines(50).size();
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", text);
    s.Keys({End, Question});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Screen();
        EXPECT_EQ(c.Text(8, 48, 4), "[x] ");
    });
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, third);
        EXPECT_EQ(c.Row(0).find(wrappedEnd), std::string::npos);
    });
    s.Keys({LowerN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, second); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, first); });
    s.Keys({LowerN});  // past the start: the last again
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, third);
        EXPECT_EQ(c.Text(0, 23, static_cast<int>(wrappedEnd.size())), wrappedEnd);
        EXPECT_EQ(c.AttrAt(23, 0), s.viewer().attrs.TopMarkAttr);
    });
    s.Keys({UpperN});  // the other way: past the end, the first
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, first);
        EXPECT_EQ(c.Text(0, 23, static_cast<int>(wrappedStart.size())), wrappedStart);
    });
    s.Keys({UpperN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, second); });
    s.Keys({Slash});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(8, 48, 4), "[ ] "); });
    s.Keys({Enter});  // from the top of the page, which stands above the match
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, second); });
    s.Keys({LowerN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, third); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().settings.optBackward, kOff);
}

// Backwards from the only match comes back to it and says so; a backward
// search that finds nothing says so and opens the dialog again.
TEST(SearchScenario, BackwardTheOnlyMatchAndNothingFound) {
    const std::string only = " The only match in the file";
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100) + "needle\n" + NumberedLines(100));
    s.Keys({End, F7, AltB});
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, NumberedLines(100).size()); });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 23, static_cast<int>(only.size())), only);
        EXPECT_EQ(s.viewer().search.foundFirst, NumberedLines(100).size());
    });
    s.Keys({F7});
    TypeText(s, "zebra");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Screen().find(" Could not find the string: "), std::string::npos); });
    s.Keys({Space});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Screen(); });
    s.Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(SearchScenario, AFailedSearchSaysSoAndOpensTheDialogAgain) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({PgDn, F7});
    TypeText(s, "zebra");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find(" Could not find the string: "), std::string::npos);
        EXPECT_NE(c.Screen().find("zebra"), std::string::npos);
    });
    s.Keys({Space});  // dismisses the message
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Screen();
        EXPECT_NE(c.Row(5).find("zebra"), std::string::npos);  // the same string
    });
    s.Keys({Esc});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 9u * 7 + 14 * 8); });  // the page did not move (line 24)
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(SearchScenario, AMatchBeforeTheStartIsFoundAfterTheWrapWithABeep) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "needle\n" + NumberedLines(200));
    s.Keys({PgDn, PgDn, F7});
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 0u);
        EXPECT_TRUE(s.viewer().search.wrapped);
        ASSERT_EQ(c.Tones().size(), 1u);
        EXPECT_EQ(c.Tones()[0].divisor, 1700);
        EXPECT_EQ(c.Tones()[0].ticks, 2u);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// Where the search stands is said in the top line, not only by the bell:
// F3 that went on from the start of the file, F3 that came back to the one
// match; the next key, whatever it is, takes the note away.
TEST(SearchScenario, TheTopLineSaysWhenTheSearchWrappedAndWhenTheMatchIsTheOnlyOne) {
    const std::string wrapped = " Search wrapped to the start";
    const std::string only = " The only match in the file";
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(100) + "needle\n" + NumberedLines(100) + "needle\n" + NumberedLines(10));
    std::string infoLine;
    s.Keys({F7});
    TypeText(s, "needle");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        infoLine = c.Row(0);
        EXPECT_EQ(c.Row(0).find(wrapped), std::string::npos);
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(0).find(wrapped), std::string::npos); });
    s.Keys({LowerN});  // past the end: the first again
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 23, static_cast<int>(wrapped.size())), wrapped);
        EXPECT_EQ(c.AttrAt(23, 0), s.viewer().attrs.TopMarkAttr);
    });
    s.Keys({KeyWord{0x2C7A}});  // z does nothing, but the note goes
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(0), infoLine); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);

    Session one({"/d", "a.txt"});
    one.dir().Write("a.txt", NumberedLines(100) + "needle\n" + NumberedLines(100));
    one.Keys({F7});
    TypeText(one, "needle");
    one.Keys({Enter});
    one.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(0).find(only), std::string::npos); });
    one.Keys({F3});
    one.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 23, static_cast<int>(only.size())), only);
        EXPECT_EQ(one.viewer().search.foundFirst, NumberedLines(100).size());
    });
    one.Keys({Down});
    one.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Row(0).find(only), std::string::npos); });
    RunResult r1 = one.Run();
    EXPECT_TRUE(r1.scriptEnded);
}

TEST(SearchScenario, AfterScrollingF3StartsAtTheNewPage) {
    Session s({"a.txt"});
    std::string text;
    for (int i = 0; i < 300; ++i) text += (i % 50 == 0 ? "mark " : "line ") + std::to_string(i) + "\n";
    s.dir().Write("a.txt", text);
    s.Keys({F7});
    TypeText(s, "mark");
    s.Keys({Enter});  // mark 0
    s.Keys({CtrlPgDn});
    s.Check([&](VirtualConsole&) { EXPECT_FALSE(s.viewer().view.matchShown); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) {
        FilePos found = s.viewer().search.foundFirst;
        // The first "mark" at or after the top of the page ten pages on.
        EXPECT_GT(found, 0u);
        EXPECT_EQ(text.substr(found, 4), "mark");
        EXPECT_GE(text.find("mark", found), found);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(SearchScenario, BackspaceAfterASearchReturnsToWhereItStarted) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(300));
    s.Keys({PgDn, F7});
    TypeText(s, "line 200");
    s.Keys({Enter, Backspace});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(TopPos(s), 9u * 7 + 14 * 8); });  // line 24
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(SearchScenario, CtrlFSearchesTheWordUnderThePointer) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "alpha beta gamma\n" + NumberedLines(50) + "beta again\n");
    // The pointer on the "b" of "beta" in the first text row: the piece runs
    // from the pointer's cell to the right.
    s.console().MoveMouse(6, 1);
    s.Keys({CtrlF});
    s.Check([&](VirtualConsole&) {
        EXPECT_STREQ(reinterpret_cast<const char*>(s.viewer().settings.searchText), "beta");
        // The search starts one byte after the word: the next "beta" is the
        // last line's, after 17 + 9 x 7 + 41 x 8 bytes.
        EXPECT_EQ(s.viewer().search.foundFirst, 17u + 9 * 7 + 41 * 8);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// Ctrl-F7 opens the dialog on the word under the pointer: row 0 says that
// Ins pastes on, each Ins takes the next piece of the row, and the search
// starts after the word. F7's dialog says nothing of it and Ins pastes nothing.
TEST(SearchScenario, OnlyTheDialogOfTheWordUnderThePointerPastesWithIns) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "alpha beta gamma\n" + NumberedLines(50) + "alpha beta again\n");
    constexpr const char* kPasteHint = "Use \"Insert\" to paste following Word or Symbol";
    auto searchText = [&] { return std::string(reinterpret_cast<const char*>(s.viewer().settings.searchText)); };
    s.console().MoveMouse(0, 1);
    s.Keys({CtrlF7});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(0, 17, 46), kPasteHint);
        EXPECT_EQ(searchText(), "alpha");
    });
    s.Keys({Esc, F7});
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Row(3);
        EXPECT_EQ(c.Row(0).find(kPasteHint), std::string::npos) << c.Row(0);
    });
    s.Keys({Ins});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(searchText(), "alpha"); });
    s.Keys({Esc, CtrlF7, Ins, Ins});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(searchText(), "alpha beta"); });
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 17u + 9 * 7 + 41 * 8); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A word typed in the wrong keyboard layout finds nothing; the message
// offers the same keys in the other layout, and Enter searches for them from
// where the search began: in a CP 866 and in a UTF-8 file, both ways round.
TEST(SearchScenario, AWordTypedInTheWrongLayoutIsOfferedInTheOtherOne) {
    struct Case {
        const char* charset;  // the file's, for iconv
        const char* typed;    // UTF-8
        const char* other;
    };
    const Case cases[] = {{"CP866", "ghbdtn", "привет"},
                          {"UTF-8", "ghbdtn", "привет"},
                          {"CP866", "руддщ", "hello"},
                          {"UTF-8", "руддщ", "hello"}};
    for (const Case& k : cases) {
        Session s({"a.txt"});
        const std::string before = "Say it:\n";
        s.dir().Write("a.txt", InCharset(before + "Привет, world! Hello, привет, hello.\n", k.charset));
        const FilePos first = InCharset(before + (k.other[0] == 'h' ? "Привет, world! " : ""), k.charset).size();
        s.Keys({F7});
        TypeText(s, InCharset(k.typed, "CP866"));
        s.Keys({Enter});
        s.Check([&](VirtualConsole& c) {
            EXPECT_NE(c.Screen().find(" Could not find the string: "), std::string::npos) << k.typed;
            EXPECT_NE(c.Screen().find(k.typed), std::string::npos);
            EXPECT_NE(c.Screen().find(" In the other keyboard layout: "), std::string::npos);
            EXPECT_NE(c.Screen().find(k.other), std::string::npos) << c.Screen();
            EXPECT_NE(c.Screen().find(" Enter - search for it, other keys - no "), std::string::npos);
        });
        s.Keys({Enter});  // takes the offer
        s.Check([&](VirtualConsole& c) {
            EXPECT_TRUE(s.viewer().search.lastSearchFound) << k.typed;
            EXPECT_EQ(s.viewer().search.foundFirst, first) << k.charset << " " << k.typed;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.viewer().settings.searchText)),
                      InCharset(k.other, "CP866"));
            EXPECT_EQ(c.Screen().find("Could not find"), std::string::npos);
            EXPECT_EQ(c.Row(3).find("S e a r c h"), std::string::npos);  // no dialog again
        });
        s.Keys({F3});  // F3 goes on with the word found
        s.Check([&](VirtualConsole&) {
            EXPECT_TRUE(s.viewer().search.lastSearchFound);
            EXPECT_GT(s.viewer().search.foundFirst, first) << k.charset << " " << k.typed;
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

// Declined with any other key, the message closes and the dialog opens
// again with the string as typed; where the other layout finds nothing
// either, it is said so once and no offer follows.
TEST(SearchScenario, TheOtherLayoutDeclinedOrNotFoundEndsAsAFailedSearch) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(30));
    s.Keys({F7});
    TypeText(s, "ghbdtn");
    s.Keys({Enter, Esc});  // declines
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << c.Screen();
        EXPECT_NE(c.Row(5).find("ghbdtn"), std::string::npos);
    });
    s.Keys({Enter, Enter});  // the search again, then the offer taken: привет is not there either
    s.Check([&](VirtualConsole& c) {
        EXPECT_NE(c.Screen().find(" Could not find the string: "), std::string::npos);
        EXPECT_NE(c.Screen().find("привет"), std::string::npos) << c.Screen();
        EXPECT_EQ(c.Screen().find(" In the other keyboard layout: "), std::string::npos);
        EXPECT_FALSE(s.viewer().search.lastSearchFound);
    });
    s.Keys({Space});
    s.Check([&](VirtualConsole& c) { EXPECT_NE(c.Row(5).find("привет"), std::string::npos) << c.Screen(); });
    s.Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// A string mixing the layouts, or holding digits, is offered nothing.
TEST(SearchScenario, AStringOfBothLayoutsGetsNoOffer) {
    for (const char* typed : {"ghbвет", "ghbdtn1"}) {
        Session s({"a.txt"});
        s.dir().Write("a.txt", NumberedLines(30));
        s.Keys({F7});
        TypeText(s, InCharset(typed, "CP866"));
        s.Keys({Enter});
        s.Check([&](VirtualConsole& c) {
            EXPECT_NE(c.Screen().find(" Could not find the string: "), std::string::npos) << typed;
            EXPECT_EQ(c.Screen().find(" In the other keyboard layout: "), std::string::npos) << typed;
        });
        s.Keys({Enter});  // Enter only closes the message: the dialog opens again
        s.Check([&](VirtualConsole& c) { EXPECT_NE(c.Row(3).find("S e a r c h"), std::string::npos) << typed; });
        s.Keys({Esc});
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

// "All character sets": a file in each of the six sets, written by iconv,
// viewed in another set, is searched for a Russian word typed in CP 866; the
// view goes over to the file's set and the top line says so.
TEST(SearchScenario, AllCharacterSetsFindsTheWordAndSwitchesTheView) {
    const struct {
        uint8_t set;
        const char* iconv;
        const char* name;
    } sets[] = {{kCharsetDos, "CP866", "MS-DOS CP 866"}, {kCharsetWin, "CP1251", "Windows 1251"},
                {kCharsetKoi, "KOI8-R", "Unix KOI8-R"},  {kCharsetMac, "MAC-CYRILLIC", "Macintosh"},
                {kCharsetIso, "ISO-8859-5", "ISO (8859-5r)"}, {kCharsetUtf8, "UTF-8", nullptr}};
    for (const auto& set : sets) {
        const std::string before = NumberedLines(40);
        Session s({"/d", "a.txt"});
        s.dir().Write("a.txt", before + InCharset("Вот: Привет, мир\n", set.iconv) + NumberedLines(40));
        const uint8_t other = set.set == kCharsetWin ? kCharsetKoi : kCharsetWin;
        s.Check([&](VirtualConsole&) { s.viewer().settings.charset = other; });
        s.Keys({F7, AltA});
        TypeText(s, InCharset("ПРИВЕТ", "CP866"));
        s.Keys({Enter});
        s.Check([&](VirtualConsole& c) {
            EXPECT_EQ(s.viewer().search.foundFirst, before.size() + InCharset("Вот: ", set.iconv).size()) << set.iconv;
            EXPECT_EQ(s.viewer().settings.charset, set.set) << set.iconv;
            const std::string name = set.name != nullptr ? set.name : WithoutTrailingBlanks(CharsetMenuName(set.set));
            EXPECT_NE(c.Row(0).find(" Found in " + name.substr(name.find_first_not_of(' '))), std::string::npos)
                << set.iconv << " " << c.Row(0);
            bool shown = false;
            for (int row = 1; row < 24; ++row) shown = shown || c.Row(row).find("Вот: Привет, мир") != std::string::npos;
            EXPECT_TRUE(shown) << set.iconv << c.Screen();
        });
        RunResult r = s.Run();
        EXPECT_TRUE(r.scriptEnded);
    }
}

}  // namespace
}  // namespace morlanta::test
