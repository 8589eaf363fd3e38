// Leaving at once when the text fits one screen: /q or the setting (byte
// 147) writes a text the first page holds whole to the terminal and ends;
// a longer text is viewed as usual.
#include "startup/one_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "files/settings_block.h"
#include "support/favorites_fixtures.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The lines as the terminal gets them after the screen is gone.
std::string Lines(int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) out += "line " + std::to_string(i) + "\r\n";
    return out;
}

// At 80 x 25 the page holds 23 text rows: 23 lines fit, 24 do not.
TEST(OneScreen, ATextThePageHoldsIsWrittenAndTheRunEnds) {
    const struct {
        int lines;
        bool leaves;
    } cases[] = {{0, true}, {1, true}, {23, true}, {24, false}, {400, false}};
    for (auto k : cases) {
        Session s({"/q", "a.txt"}, 80, 25);
        s.dir().Write("a.txt", k.lines == 0 ? std::string() : NumberedLines(k.lines));
        s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 7), "line 1 "); });
        const RunResult r = s.Run();
        EXPECT_EQ(r.exited, k.leaves) << k.lines;
        if (k.leaves) {
            EXPECT_EQ(r.exitCode, 0) << k.lines;
            EXPECT_EQ(r.output, k.lines == 0 ? std::string() : Lines(1, k.lines)) << k.lines;
        } else {
            EXPECT_TRUE(r.scriptEnded) << k.lines;
            EXPECT_EQ(r.output.find("line 1"), std::string::npos) << k.lines;
        }
    }
}

// Without the switch the same short text is viewed as usual.
TEST(OneScreen, WithoutTheSwitchAShortTextIsViewed) {
    Session s({"a.txt"}, 80, 25);
    s.dir().Write("a.txt", NumberedLines(3));
    s.Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(3, 0, 7), "line 3 "); });
    const RunResult r = s.Run();
    EXPECT_TRUE(r.scriptEnded);
}

// The lines are the page as the viewer shows it: long lines wrapped, tabs
// laid out, a UTF-8 text in its characters, no byte of the file sent raw.
TEST(OneScreen, TheLinesAreThePageAsShown) {
    Session s({"/q", "a.txt"}, 40, 10);
    s.dir().Write("a.txt", "Привет, мир\n\tx\x1b[31m\n" + std::string(50, 'y') + "\n");
    const RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    // The colour sequence is the colour filter's: not a byte of it is written.
    const std::string want = "Привет, мир\r\n        x\r\n" + std::string(40, 'y') + "\r\n" + std::string(10, 'y') + "\r\n";
    EXPECT_EQ(r.output, want);
}

// The setting, byte 147, switched on in the settings menu, does what /q does.
TEST(OneScreen, TheSettingDoesWhatTheSwitchDoes) {
    std::string settings;
    {
        Session s({"a.txt"}, 80, 25);
        s.dir().Write("a.txt", NumberedLines(3));
        s.Keys({CtrlF6});
        // The item stands eleventh, after the ten of the settings before it.
        for (int i = 0; i < 10; ++i) s.Keys({Down});
        s.Check([](VirtualConsole& c) {
            bool current = false;
            for (int r = 0; r < 25; ++r) current = current || c.Row(r).find("[ ] Quit at once if the text fits") != std::string::npos;
            EXPECT_TRUE(current);
        });
        s.Keys({Space, Esc});
        s.Run();
        settings = s.dir().Read(kIniName);
    }
    ASSERT_GT(settings.size(), kSettingsHeaderSize + 147);
    const size_t block = kSettingsHeaderSize;
    EXPECT_EQ(static_cast<uint8_t>(settings[block + 147]), 1);
    Session s({"a.txt"}, 80, 25);
    s.dir().Write(kIniName, settings);
    s.dir().Write("a.txt", NumberedLines(3));
    const RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.output, Lines(1, 3));
}

// A short text piped in is waited for to its end, then written.
TEST(OneScreen, AShortStreamIsWrittenOnceItEnds) {
    Session s({"/q"}, 80, 25);
    int reader = -1;
    PipeAsStandardInput(s, NumberedLines(5), reader);
    const RunResult r = s.Run();
    close(reader);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.output, Lines(1, 5));
}

}  // namespace
}  // namespace morlanta::test
