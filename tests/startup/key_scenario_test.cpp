// Keys of the text view, pressed as a user would, and what each visibly does:
// the main loop's lookup, the table entry and the command are tried together.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/session.h"

namespace morlanta::test {
namespace {

// Byte offset of the start of line n (1-based) of NumberedLines: "line k\n".
FilePos LineStart(int n) {
    FilePos pos = 0;
    for (int k = 1; k < n; ++k) pos += static_cast<FilePos>(std::string("line ").size() + std::to_string(k).size() + 1);
    return pos;
}

// One key and the check of what it did. expect is called from inside the script, while the viewer
// is still running.
struct KeyCase {
    const char* name;
    KeyWord key;
    std::function<void(const Viewer&, VirtualConsole&)> expect;
};

// gtest finds this by argument lookup, so it must stay in the namespace of KeyCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kCases[] = {
    {"PgDnShowsTheNextPage", keys::PgDn,
     [](const Viewer& v, VirtualConsole& c) {
         EXPECT_EQ(v.view.topPos, LineStart(24));
         EXPECT_EQ(c.Row(1).substr(0, 7), "line 24");
     }},
    {"SpaceIsPgDn", keys::Space, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(24)); }},
    {"DownOneLine", keys::Down, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(2)); }},
    {"CtrlPgDnTenPages", keys::CtrlPgDn,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, LineStart(1 + 10 * 23)); }},
    {"EndShowsTheLastLineAtTheBottom", keys::End,
     [](const Viewer&, VirtualConsole& c) { EXPECT_EQ(c.Row(23).substr(0, 8), "line 400"); }},
    {"F2SwitchesWrap", keys::F2, [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.wrap, kOff); }},
    {"F4OpensTheHexView", keys::F4,
     [](const Viewer& v, VirtualConsole& c) {
         EXPECT_TRUE(v.view.hexMode);
         EXPECT_EQ(c.Row(1).substr(0, 8), "00000000");
     }},
    {"AltF2SwitchesTheTextFilter", keys::AltF2,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.textFilter, kOff); }},
    {"CtrlF2SwitchesTheHtmlFilter", keys::CtrlF2,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.htmlFilter, kOn); }},
    {"ShiftF1SwitchesNumbers", keys::ShiftF1,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.settings.hlNumbers, kOff); }},
    {"TabOpensThePositionMenu", keys::Tab,
     [](const Viewer&, VirtualConsole& c) { EXPECT_EQ(c.Text(21, 76, 4), "│95│"); }},
    {"SlashAsksForASearchStringAsF7Does", KeyWord{0x352F},
     [](const Viewer&, VirtualConsole& c) { EXPECT_NE(c.Screen().find("Search for"), std::string::npos); }},
    {"F5AsksForAnOffset", keys::F5,
     [](const Viewer& v, VirtualConsole&) { EXPECT_EQ(v.view.topPos, 0u); }},
};

// The instantiated cases are listed under Keys/TextKeys, so the plain TEST cases below can use the
// same name without sharing this fixture.
class TextKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextKeys, DoWhatTheyName) {
    const KeyCase& c = GetParam();
    // With /d no stored settings are read, so each key acts on the same starting values.
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(400));
    Viewer& v = s.viewer();
    s.Keys({c.key});
    // Gives the main loop time to read the key and run its command before the check looks at the
    // result.
    s.console().Wait(2);
    // If the run ended before the check was reached, expect would never be called and the case
    // would pass without testing anything; this flag makes it fail.
    bool checked = false;
    s.Check([&](VirtualConsole& console) {
        checked = true;
        c.expect(v, console);
    });
    RunResult r = s.Run();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(r.exited);
}

INSTANTIATE_TEST_SUITE_P(Keys, TextKeys, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TextKeys, EachWayOutEndsTheRunWithCodeZero) {
    // Each key needs a new session because it ends the run. In 0x1071 the low byte 0x71 is the
    // letter q.
    for (KeyWord key : {keys::F10, keys::Esc, keys::LowerX, KeyWord{0x1071}}) {  // q too, as in pagers
        Session s({"/d", "a.txt"});
        s.dir().Write("a.txt", NumberedLines(40));
        s.Keys({key});
        RunResult r = s.Run();
        EXPECT_TRUE(r.exited) << std::hex << key;
        EXPECT_EQ(r.exitCode, 0) << std::hex << key;
    }
}

TEST(TextKeys, TheLetterOfAKeyDoesNotMatterOnlyItsScanCode) {
    // Shift-Tab carries the scan code of Tab: the same menu opens.
    Session s({"/d", "a.txt"});
    s.dir().Write("a.txt", NumberedLines(40));
    bool menu = false;
    s.Keys({keys::ShiftTab});
    // The 4 counts screen cells, not bytes: each box character is a single cell but takes three
    // bytes in UTF-8. The flag starts false, so a check that is never reached fails the test.
    s.console().Wait(2).Check([&](VirtualConsole& c) { menu = c.Text(21, 76, 4) == "│95│"; });
    s.Run();
    EXPECT_TRUE(menu);
}

}  // namespace
}  // namespace morlanta::test
