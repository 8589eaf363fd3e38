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
        EXPECT_NE(c.Row(14).find("Dec, Hex(h), Percent(%)"), std::string::npos);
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
        EXPECT_NE(c.Row(14).find("Dec, Hex(h), Percent(%)"), std::string::npos);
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

}  // namespace
}  // namespace morlanta::test
