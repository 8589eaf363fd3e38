// The go-to dialog as the user meets it: F5, a value, Enter; a value that is
// not correct is said so and the dialog comes back with the text in it.
#include <gtest/gtest.h>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

TEST(GoToScenario, F5TakesADecimalOffset) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", std::string(5000, 'x'));
    s.Keys({F5});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(9).find(" Go to Position "), std::string::npos) << c.Screen();
        EXPECT_NE(c.Row(14).find("Dec, Hex(h), %, Line L1200"), std::string::npos);
        EXPECT_EQ(c.CharAt(31, 11), 0xB1);  // the shaded field background
    });
    TypeText(s, "4000");
    s.Keys({Enter});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().view.topPos, 4000u); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

TEST(GoToScenario, AWrongValueIsSaidSoAndAskedAgain) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", std::string(5000, 'x'));
    s.Keys({F5});
    TypeText(s, "100%");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(14).find("  Value is not correct  "), std::string::npos); });
    s.Keys({Space});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(14).find("Dec, Hex(h), %, Line L1200"), std::string::npos);
        EXPECT_EQ(c.Text(11, 34, 4), "100%");
    });
    s.Keys({Esc});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().view.topPos, 0u);
        EXPECT_EQ(c.Row(9).find(" Go to Position "), std::string::npos);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// "L" and a line number: the line's first byte on top, Backspace back; a
// line past the last says how many the file has and asks again.
TEST(GoToScenario, F5TakesALineNumber) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(300, "\r\n"));
    s.Keys({F5});
    TypeText(s, "L120");
    s.Keys({Enter});
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).substr(0, 9), "line 120 ");
        EXPECT_EQ(c.Row(9).find(" Go to Position "), std::string::npos);
    });
    s.Keys({Backspace});
    s.Check([&](VirtualConsole&) { EXPECT_EQ(s.viewer().view.topPos, 0u); });
    s.Keys({F5});
    TypeText(s, "l301");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) {
        EXPECT_NE(c.Row(14).find(" Only 300 lines "), std::string::npos) << c.Screen();
        EXPECT_EQ(c.Text(11, 34, 4), "l301");
    });
    s.Keys({Space});
    s.Keys({Esc});
    s.Keys({F5});
    TypeText(s, "L0");
    s.Keys({Enter});
    s.Check([](VirtualConsole& c) { EXPECT_NE(c.Row(14).find("  Value is not correct  "), std::string::npos); });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().view.topPos, 0u);
}

// Esc while the lines of a large file are counted: the count stops, the
// dialog closes and the view stays where it was.
TEST(GoToScenario, EscStopsACountOfLines) {
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", std::string(9u * 1024 * 1024, '\n'));
    s.Keys({F5});
    TypeText(s, "L9000000");
    // Enter and the Esc typed after it wait together: the count finds the Esc.
    s.Check([](VirtualConsole& c) {
        c.PushKey(Enter);
        c.PushKey(Esc);
    });
    s.Check([&](VirtualConsole& c) {
        EXPECT_EQ(s.viewer().view.topPos, 0u);
        EXPECT_EQ(c.Row(9).find(" Go to Position "), std::string::npos) << c.Screen();
        EXPECT_EQ(s.viewer().lineMarks.known, 2u);  // stopped at the first mark
    });
    RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
    EXPECT_FALSE(r.exited) << r.exitCode << r.output;
}

}  // namespace
}  // namespace morlanta::test
