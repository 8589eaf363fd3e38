// The search by regular expression as the user meets it: Alt-R in the dialog,
// the match marked over its whole length, F3 from it, the message of a bad
// pattern with the dialog again, and the limit's message.
#include <gtest/gtest.h>

#include <string>

#include "support/iconv_text.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The dialog's second options line: window row 5 of the window at row 3,
// the label from column 9 + 1 + 5.
constexpr int kRegexRow = 8, kRegexCol = 15;

TEST(RegexScenario, AltRTurnsItOnAndTheMatchIsMarkedOverItsLength) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "first line\nsecond: key=12345; key=7;\nthird\n");
    s.Keys({F7});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(kRegexRow, kRegexCol, 30), "[ ] Regular expression (Alt-R)") << c.Screen();
    });
    s.Keys({AltR});
    s.Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(kRegexRow, kRegexCol, 3), "[x]"); });
    TypeText(s, "key=\\d+;");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().settings.optRegex, kOn);
        EXPECT_EQ(s.viewer().search.foundFirst, 19u);
        EXPECT_EQ(s.viewer().search.foundEnd, 29u);
        // The match's line is the second of the page: 10 cells marked from column 8.
        const uint8_t found = s.viewer().settings.palette[2];
        EXPECT_EQ(c.Row(2).substr(0, 25), "second: key=12345; key=7;");
        for (int col = 8; col < 18; ++col) EXPECT_EQ(c.AttrAt(col, 2) >> 4, found) << col;
        EXPECT_NE(c.AttrAt(18, 2) >> 4, found);
        EXPECT_NE(c.AttrAt(7, 2) >> 4, found);
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, 30u);
        EXPECT_EQ(s.viewer().search.foundEnd, 36u);
        const uint8_t found = s.viewer().settings.palette[2];
        for (int col = 19; col < 25; ++col) EXPECT_EQ(c.AttrAt(col, 2) >> 4, found) << col;
        EXPECT_NE(c.AttrAt(25, 2) >> 4, found);
    });
    // Off again, the same text is searched for as it stands: not there.
    s.Keys({F7, AltR, Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().settings.optRegex, kOff);
        EXPECT_NE(c.Screen().find("Could not find the string:"), std::string::npos) << c.Screen();
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// The word under the pointer and the signs Ins pastes after it become a
// pattern that finds them as they stand.
TEST(RegexScenario, PastedSignsStandForThemselves) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "call f(x) here\n" + NumberedLines(50) + "again f(x)\n");
    s.Keys({F7, AltR, Esc});
    s.console().MoveMouse(5, 1);
    s.Keys({CtrlF7, Ins, Ins, Ins});
    s.Check([&](VirtualConsole&) {
        EXPECT_STREQ(reinterpret_cast<const char*>(s.viewer().settings.searchText), "f\\(x\\)");
    });
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(s.viewer().search.foundFirst, 15u + 9 * 7 + 41 * 8 + 6);
        EXPECT_EQ(s.viewer().search.foundEnd, 15u + 9 * 7 + 41 * 8 + 10);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// F3 goes on after the match: a word pattern steps from word to word.
TEST(RegexScenario, F3GoesOnAfterTheMatch) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "alpha beta gamma\n");
    s.Keys({F7, AltR});
    TypeText(s, "[a-z]+");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 0u); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 6u); });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) {
        EXPECT_EQ(s.viewer().search.foundFirst, 11u);
        EXPECT_EQ(s.viewer().search.foundEnd, 16u);
    });
    s.Keys({F3});  // round to the first again
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 0u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(RegexScenario, ALeftClickOnTheLabelTogglesIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "abc\n");
    s.Keys({F7});
    s.console().Click(kRegexCol + 10, kRegexRow);
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().settings.optRegex, kOn);
        EXPECT_EQ(c.Text(kRegexRow, kRegexCol, 3), "[x]");
    });
    s.console().Click(kRegexCol + 1, kRegexRow);
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().settings.optRegex, kOff); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(RegexScenario, ABadPatternIsNamedAndTheDialogComesBack) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "a (bracket\n");
    s.Keys({F7, AltR});
    TypeText(s, "(brack");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        const std::string screen = c.Screen();
        EXPECT_NE(screen.find("The regular expression is not correct:"), std::string::npos) << screen;
        EXPECT_NE(screen.find("missing closing parenthesis at offset 6"), std::string::npos) << screen;
    });
    s.Keys({Space});
    s.Check([&](VirtualConsole& c) { EXPECT_NE(c.Screen().find(" S e a r c h "), std::string::npos) << c.Screen(); });
    // Mended, it finds the bracket.
    s.Keys({Home});
    TypeText(s, "\\");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 2u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(RegexScenario, APatternThatBacktracksWithoutEndGetsTheLimitsMessage) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "start\n" + std::string(3000, 'a') + "b\n");
    s.Keys({F7, AltR});
    TypeText(s, "(a+)+$");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        const std::string screen = c.Screen();
        EXPECT_NE(screen.find("The search of the expression was stopped:"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Too much backtracking: match limit exceeded"), std::string::npos) << screen;
        EXPECT_FALSE(s.viewer().search.lastSearchFound);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(RegexScenario, ACyrillicRangeFindsAWordOfEitherCaseInKoi8) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", InCharset("Latin words first, then ЁЛКА и ёлка\n", "KOI8-R"));
    s.Keys({F8, F8});  // DOS, WIN, KOI
    s.Keys({F7, AltR});
    TypeText(s, InCharset("\\b[а-я]{4}\\b", "CP866"));
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.RowRaw(0).substr(40, 3), "KOI") << c.RowRaw(0);
        EXPECT_EQ(s.viewer().search.foundFirst, 24u);
        EXPECT_EQ(s.viewer().search.foundEnd, 28u);
    });
    s.Keys({F3});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, 31u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// ? with a regular expression searches towards the start from the top of
// the last page, n goes on back, N the other way, and the walk back from
// the first match wraps to the end and says so.
TEST(RegexScenario, QuestionMarkSearchesTheExpressionBack) {
    Session s({"/d", "a.txt"});
    const std::string text = NumberedLines(100);
    s.dir().Write("a.txt", text);
    const auto at = [&](const std::string& line) { return static_cast<FilePos>(text.find(line + "\n")); };
    s.Keys({End, Question, AltR});
    TypeText(s, "^line \\d5$");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, at("line 75")); });
    s.Keys({LowerN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, at("line 65")); });
    s.Keys({UpperN});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().search.foundFirst, at("line 75")); });
    s.Keys({Home, Question, Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().search.foundFirst, at("line 95"));
        EXPECT_EQ(c.Text(0, 23, 26), " Search wrapped to the end") << c.Row(0);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

}  // namespace
}  // namespace morlanta::test
