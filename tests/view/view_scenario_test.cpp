// The view driven end to end: the whole program runs with scripted keys and
// the screen is read back between them.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "support/view_fixtures.h"

namespace morlanta::test {
namespace {

using namespace keys;

// Strips only trailing blanks, so leading spaces stay significant for the tab and margin checks
// below, and a fully blank row becomes an empty string. The empty() test must come first, since
// back() on an empty string is undefined.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The text page is rows 1 to 23, so PgDn moves the top from L0000 to L0023. Backspace swaps the
// current position with the one before the jump, which is why a second press returns to L0023. End
// puts L0199 on row 23, making L0177 the top line.
TEST(ViewScenario, PageDownBackspaceEndHome) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", FixedLines(200, 10, "\n"));
    s.Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0000....."); })
        .Keys({PgDn})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0023....."); })
        .Keys({Backspace})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0000....."); })
        .Keys({Backspace})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0023....."); })
        .Keys({End})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(23)), "L0199....."); })
        // The last line ends the file with a line end: one more line down
        // leaves it on the second-to-last row, and there the page stays.
        .Keys({PgDn})
        .Check([](VirtualConsole& c) {
            // The top is now L0178. Down and PgDn must not move it further, and the two Ups then
            // bring it to L0176, which puts L0198 on row 23.
            EXPECT_EQ(Trim(c.Row(22)), "L0199.....");
            EXPECT_EQ(Trim(c.Row(23)), "");
        })
        .Keys({Down, PgDn})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(22)), "L0199....."); })
        .Keys({Up, Up})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(23)), "L0198....."); })
        .Keys({Home})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0000....."); })
        .Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(ViewScenario, HorizontalMovesMarginAndTabSize) {
    Session s({"a.txt"});
    // One line for each feature: a leading tab for the tab size, 150 characters to overflow 80
    // columns (80 + 70 when wrapped), and short lines to fill the page.
    s.dir().Write("a.txt", "\tt\n" + std::string(150, 'w') + "\n" + FixedLines(50, 10, "\n"));
    s.Check([](VirtualConsole& c) {
         EXPECT_EQ(Trim(c.Row(1)), "        t");
         EXPECT_EQ(Trim(c.Row(3)), std::string(70, 'w'));  // wrapped
     })
        .Keys({Right})  // nothing in Wrap mode
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "        t"); })
        .Keys({F2})  // UnWrap
        .Check([](VirtualConsole& c) {
            // Unwrapped, the long line takes a single row, so L0000 rises to row 3. The last
            // column holds the > marker, leaving 79 for text; scrolled right, a < marker takes one
            // more.
            EXPECT_EQ(Trim(c.Row(2)), std::string(79, 'w') + ">");
            EXPECT_EQ(Trim(c.Row(3)), "L0000.....");
        })
        .Keys({CtrlRight})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(2)), "<" + std::string(78, 'w') + ">"); })
        .Keys({CtrlHome})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(2)), std::string(79, 'w') + ">"); })
        .Keys({GrayMinus, GrayMinus})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "      t"); })
        .Keys({GrayPlus})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "       t"); })
        .Keys({Period, Period})
        .Check([](VirtualConsole& c) {
            // The tab size went 8, 6, 7, and the margin of 2 adds to it: 7 + 2 = 9 blanks before
            // the t.
            EXPECT_EQ(Trim(c.Row(1)), "         t");
            EXPECT_EQ(Trim(c.Row(3)), "  L0000.....");
        })
        .Keys({Comma})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(3)), " L0000....."); })
        .Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
}

TEST(ViewScenario, TenPagesDownAndUp) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", FixedLines(1000, 10, "\n"));
    // Ten pages of 23 rows make 230 lines. Going to 460 and back to 230 leaves 460 as the previous
    // position, where Backspace lands.
    s.Keys({CtrlPgDn})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0230....."); })
        .Keys({CtrlPgDn, CtrlPgUp})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0230....."); })
        .Keys({Backspace})
        .Check([](VirtualConsole& c) { EXPECT_EQ(Trim(c.Row(1)), "L0460....."); })
        .Keys({Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
}

TEST(ViewScenario, EmptyFileShowsAnEmptyPageAndCloses) {
    Session s({"empty.txt"});
    s.dir().Write("empty.txt", "");
    // The keys after this check have no screen checks of their own; they must only leave the
    // program able to exit with code 0.
    s.Check([](VirtualConsole& c) {
         for (int r = 1; r < 24; ++r) EXPECT_EQ(Trim(c.Row(r)), "") << r;
     })
        .Keys({Down, PgDn, End, Up, Home, Esc});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
}  // namespace morlanta::test
