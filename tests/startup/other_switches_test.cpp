// The switches that do not view a file: the help text, the signal, the
// key-code viewer.
#include <gtest/gtest.h>

#include "keyboard/key_viewer.h"
#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

// Walks the string by whole UTF-8 sequences, not by bytes: after a match the position moves on by
// the length of the glyph, so one "█" advances it by 3 and a space by 1. An empty string passes.
bool OnlyBannerCharacters(const std::string& utf8) {
    static const std::string kAllowed[] = {" ", "█", "╗", "║", "╔", "╝", "╚", "═"};
    size_t at = 0;
    while (at < utf8.size()) {
        bool matched = false;
        for (const std::string& a : kAllowed) {
            // Near the end compare sees only the bytes that are left, so a glyph cut short there
            // matches nothing and the result is false.
            if (utf8.compare(at, a.size(), a) == 0) {
                at += a.size();
                matched = true;
                break;
            }
        }
        if (!matched) return false;
    }
    return true;
}

// The parameter is the switch as typed. The fixture holds no state; each run of the test builds
// its own Session from it.
class HelpSwitch : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpSwitch, PrintsBannerTitleBoxAndUsageThenEndsWithZero) {
    Session s({GetParam()});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> lines = OutputLines(r.output);
    // CR LF, six banner lines, the box (empty line + 3), the usage (empty line + 5)
    ASSERT_EQ(lines.size(), 1u + 6u + 4u + 6u) << r.output;
    // The exact count asserted above makes the fixed indexes below valid: 0 is the empty line, 1
    // to 6 the banner, 7 to 10 the box, 11 to 16 the usage.
    EXPECT_EQ(lines[0], "");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(lines[i].substr(0, 7), "       ") << i;
        // The seven spaces before it are one byte each, so byte 7 is the first byte of the first
        // glyph and any indent but seven fails here or above.
        EXPECT_NE(lines[i][7], ' ') << i;
        EXPECT_TRUE(OnlyBannerCharacters(lines[i])) << lines[i];
        // the last row is the letters' shadow alone
        if (i < 6) {
            EXPECT_NE(lines[i].find("█"), std::string::npos) << i;
        }
    }
    EXPECT_NE(lines[6].find("╚═"), std::string::npos);
    EXPECT_EQ(lines[7], "");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[8].rfind("┌", 0), 0u);
    EXPECT_NE(lines[8].find(" Morlantair v1.2.62 - Advanced Text Viewer "), std::string::npos);
    EXPECT_EQ(lines[9].rfind("│", 0), 0u);
    EXPECT_EQ(lines[10].rfind("└", 0), 0u);
    EXPECT_NE(lines[10].find(" Compiled at 13/06/01 "), std::string::npos);
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "Usage:   Morlanta ShortFileName, Morlanta \"LongFileName\", Morlanta LongFileName");
    EXPECT_EQ(lines[13], "Switch:  /f  --  start from Favorites         /d  --  don't use ini file");
    EXPECT_EQ(lines[14], "         /k  --  keyboard ASCII codes         /m  --  start with HTML Filter ON");
    EXPECT_EQ(lines[15], "         /l  --  create ./scancode.lst        /r  --  start with Remote On");
    EXPECT_EQ(lines[16], "         /q  --  quit at once if the text fits one screen");
    // The banner waits 10 ticks before the box.
    EXPECT_GE(s.console().Ticks(), 10u);
    EXPECT_FALSE(s.viewer().startup.screenSetUp);
}

INSTANTIATE_TEST_SUITE_P(Startup, HelpSwitch, ::testing::Values("/?", "/h", "/H"));

TEST(HelpText, TitleBoxLinesHaveOneWidth) {
    Session s({"/?"});
    RunResult r = s.Run();
    std::vector<std::string> lines = OutputLines(r.output);
    // Index 10, the bottom of the box, is the highest one read below.
    ASSERT_GE(lines.size(), 11u);
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "┌" has three bytes but
    // adds 1. Comparing size() would measure bytes, not columns.
    auto cells = [](const std::string& utf8) {
        size_t n = 0;
        for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(cells(lines[8]), cells(lines[9]));
    EXPECT_EQ(cells(lines[9]), cells(lines[10]));
    EXPECT_LE(cells(lines[8]), 80u);
    for (int i = 1; i <= 6; ++i) EXPECT_LE(cells(lines[i]), 80u);
}

TEST(SignalSwitch, ThreeHighTonesAndOneLowThenCodeOne) {
    for (const char* arg : {"/t", "/T"}) {
        // A fresh session for each spelling starts with its own tone record, so the count of 4
        // holds both times.
        Session s({arg});
        RunResult r = s.Run();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.output, "");
        const std::vector<ToneRecord>& tones = s.console().Tones();
        ASSERT_EQ(tones.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tones[i].divisor, 1200);
            EXPECT_EQ(tones[i].ticks, 5u);
        }
        EXPECT_EQ(tones[3].divisor, 1480);
        EXPECT_EQ(tones[3].ticks, 10u);
    }
}

TEST(KeyViewerSwitch, RunsIn80x25AndEndsWithZero) {
    for (const char* arg : {"/k", "/l"}) {
        // The window starts at 132 x 60, so the 80 x 25 checked below must come from the switch.
        Session s({arg}, 132, 60);
        s.Keys({keys::F10});
        RunResult r = s.Run();
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(s.console().ScreenCols(), 80);
        EXPECT_EQ(s.console().ScreenRows(), 25);
        // Only /l makes the listing file, empty when no key came before F10.
        EXPECT_EQ(s.dir().Exists(kKeyListingName), arg[1] == 'l');
        EXPECT_TRUE(s.console().UserScreenShown());
    }
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

TEST(FavoritesSwitch, ClosingTheListWithoutAFileEndsTheRun) {
    // A first run leaves a valid settings file beside the executable.
    Session first({"a.txt"});
    first.dir().Write("a.txt", "x\n");
    first.Keys({keys::F2, keys::Esc});
    ASSERT_EQ(first.Run().exitCode, 0);
    ASSERT_TRUE(first.dir().Exists("bin/Morlanta.INI"));
    // Taken before the second run, as the comparison at the end needs the bytes the first run
    // left.
    std::string before = first.dir().Read("bin/Morlanta.INI");

    Session s({"/f"});
    // Sharing the executable path points the second run at the first one's stored settings; the
    // first session's directory must therefore last until the final read.
    s.system().exePath = first.system().exePath;
    s.Keys({keys::Esc, keys::Esc, keys::F10});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited) << r.output;
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 11) << r.exitCode;
    EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
    EXPECT_EQ(first.dir().Read("bin/Morlanta.INI"), before);  // /f writes nothing at exit
}

}  // namespace
}  // namespace morlanta::test
