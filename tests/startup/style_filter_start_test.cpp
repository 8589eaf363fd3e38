// The overstrike and colour filter as a file opens: on for a stream and for
// a file whose first block holds struck characters or SGR sequences, off
// for any other file and whenever the user last switched it off; Ctrl-F9
// switches it for the file viewed and keeps the choice in the settings.
#include <gtest/gtest.h>

#include <string>

#include "core/keys.h"
#include "support/session.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

bool FilterAtStart(const std::string& text, Flag startOff = 0) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", text);
    bool on = false;
    s.viewer().settings.optStyleFilterOff = startOff;
    s.Check([&](VirtualConsole&) { on = s.viewer().view.styleFilter; });
    s.Run();
    return on;
}

TEST(StyleFilterStart, OnWhereTheFirstBlockHoldsSequences) {
    EXPECT_TRUE(FilterAtStart("N\bNA\bAM\bME\bE\n"));
    EXPECT_TRUE(FilterAtStart("\x1b[33mcommit\x1b[m abc\n"));
    EXPECT_FALSE(FilterAtStart("plain text\n"));
    EXPECT_FALSE(FilterAtStart("a\x1b[2J screen clear only\n"));
}

TEST(StyleFilterStart, CtrlF9SwitchesItAndTheNextFilesStartAsItLeftIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "\x1b[31mred\x1b[0m\n");
    bool before = false, after = false;
    Flag stored = 0;
    s.Check([&](VirtualConsole&) { before = s.viewer().view.styleFilter; });
    s.Keys({ScanKey(Scan::CtrlF9)});
    s.Check([&](VirtualConsole& c) {
        after = s.viewer().view.styleFilter;
        stored = s.viewer().settings.optStyleFilterOff;
        EXPECT_NE(c.Row(1).find("[31mred"), std::string::npos) << c.Row(1);
    });
    s.Run();
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    EXPECT_EQ(stored, kOn);
    EXPECT_FALSE(FilterAtStart("\x1b[31mred\x1b[0m\n", kOn));
    EXPECT_TRUE(FilterAtStart("\x1b[31mred\x1b[0m\n", kOff));
}

}  // namespace
}  // namespace morlanta::test
