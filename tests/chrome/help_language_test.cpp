#include "chrome/help_language.h"

#include <gtest/gtest.h>

#include <string>

#include "chrome/toggles.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"

namespace morlanta::test {
namespace {

class HelpLanguage : public ::testing::Test {
protected:
    HelpLanguage() : h(std::string(3000, 'x')) {}
    Viewer& v() { return h.v(); }
    ViewerHarness h;
};

TEST_F(HelpLanguage, WindowLayout) {
    // 7 x 41 centred on 80 x 25: columns 19..59, rows 9..15; the buttons on row 13.
    h.console().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(9, 19, 41), "╔════════════ Help language ════════════╗");
        EXPECT_EQ(c.Text(10, 19, 41), "║                                       ║");
        EXPECT_EQ(c.Text(11, 19, 41), "║    Please choice the Help language    ║");
        EXPECT_EQ(c.Text(15, 19, 41), "╚═══════════════════════════════════════╝");
        // Buttons of 11 cells, 5 apart, centred: columns 26..36 and 42..52.
        EXPECT_EQ(c.Text(13, 26, 11), "  English  ");
        EXPECT_EQ(c.Text(13, 42, 11), "  Russian  ");
        EXPECT_EQ(c.AttrAt(26, 13), 0xB0);  // the first button, as the last window left it
        EXPECT_EQ(c.AttrAt(42, 13), 0x30);
        EXPECT_EQ(c.Text(14, 27, 11), "▀▀▀▀▀▀▀▀▀▀▀");
        EXPECT_EQ(c.Text(13, 37, 1), "▄");
        // The window's shadow: row 16 from column 21, columns 60-61 from row 10.
        EXPECT_EQ(c.AttrAt(21, 16) & 0xF0, 0);
        EXPECT_EQ(c.AttrAt(61, 10) & 0xF0, 0);
        EXPECT_EQ(c.AttrAt(20, 16), 0x1B);
    }).Key(keys::Esc);
    Redraw(v());
    ChooseHelpLanguage(v());
}

TEST_F(HelpLanguage, ChoiceSetsTheFlagAndEscKeepsIt) {
    struct Case {
        Flag before;
        std::initializer_list<KeyWord> keys;
        Flag after;
    };
    const Case cases[] = {
        {kOn, {keys::Right, keys::Enter}, kOff},
        {kOn, {keys::Enter}, kOn},
        {kOff, {keys::Left, keys::Enter}, kOff},  // Left from the first button wraps to the last
        {kOff, {keys::Enter}, kOn},
        {kOff, {keys::Esc}, kOff},
        {kOn, {keys::Right, keys::Esc}, kOn},
        {kOn, {0x4D00, keys::Enter}, kOn},  // the keypad's Right does not move
    };
    for (const Case& c : cases) {
        ViewerHarness fresh(std::string(3000, 'x'));
        fresh.v().settings.helpLanguage = c.before;
        fresh.console().Keys(c.keys);
        HelpLanguageCommand(fresh.v());
        EXPECT_EQ(fresh.v().settings.helpLanguage, c.after);
        EXPECT_EQ(fresh.console().CharAt(30, 13), 'x');  // the page is drawn again
    }
}

TEST_F(HelpLanguage, OpensWithTheButtonTheLastWindowLeft) {
    v().dialog.selectedButton = 1;
    h.console().Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(42, 13), 0xB0); }).Key(keys::Enter);
    HelpLanguageCommand(v());
    EXPECT_EQ(v().settings.helpLanguage, kOff);
}

TEST_F(HelpLanguage, ClickOnAButtonChoosesIt) {
    v().startup.mousePresent = true;
    h.console().Click(30, 10).Click(45, 13);  // the first is outside the buttons
    HelpLanguageCommand(v());
    EXPECT_EQ(v().settings.helpLanguage, kOff);
}

}  // namespace
}  // namespace morlanta::test
