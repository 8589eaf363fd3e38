// The option menus: where they stand and how big they are, read back from the
// screen; the keys and the mouse that move, toggle and close; and the
// settings file written when a checkbox menu closes.
#include "chrome/option_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/settings_file.h"
#include "support/menu_fixtures.h"
#include "support/settings_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ByteAt;
using test::Closes;
using test::ExpectFrame;
using test::StoredFilesRig;
using test::VirtualConsole;

TEST(SettingsDialog, CentredFortyNineByFifteenWithTheFlagsMarked) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.optDetectCharset = kOff;
    v.settings.wordWrap = kOn;
    v.settings.optMouseRestore = kOff;
    v.settings.optSaveSettings = kOn;
    bool seen = false;
    rig.console().Check([&](VirtualConsole& c) {
        seen = true;
        ExpectFrame(c, 15, 4, 49, 15, "settings");
        EXPECT_NE(c.Text(4, 15, 49).find(" Morlantair Settings "), std::string::npos);
        EXPECT_EQ(c.Text(6, 17, 31), "[ ] Detect DOS-Win-KOI8 CharSet");
        EXPECT_EQ(c.Text(7, 17, 23), "[x] WordWrap in Warp ON");
        EXPECT_EQ(c.Text(9, 17, 24), "[x] Save Setting on exit");
        EXPECT_EQ(c.Text(12, 17, 45), "[ ] Start with HTML Filter ON for *.htm Files");
        EXPECT_EQ(c.Text(13, 17, 31), "[ ] HTML Filter hides tags only");
        EXPECT_EQ(c.Text(15, 17, 45), "[ ] Save/Restore mouse position on Start/Exit");
        EXPECT_EQ(c.Text(16, 17, 44), "[ ] Quit at once if the text fits one screen");
        // The bar covers the longest text on the current item; the others are black on grey.
        for (int col = 17; col < 17 + 45; ++col) EXPECT_EQ(c.AttrAt(col, 6), 0x31) << col;
        EXPECT_EQ(c.AttrAt(17, 7), 0x70);
        EXPECT_EQ(c.AttrAt(16, 6), 0x70);  // the margin left of the items
    });
    rig.console().Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_TRUE(seen);
}

TEST(SettingsDialog, KeysMoveAndToggleOnlyWithTheGrayKeys) {
    struct Case {
        std::vector<KeyWord> keys;
        Flag detect, wordWrap, mouseRestore;
        int index;
    };
    const Case cases[] = {
        {{keys::Right, keys::Enter}, kOn, kOn, kOff, 0},
        {{keys::Left, keys::Esc}, kOn, kOn, kOff, 0},
        {{keys::Space, keys::Space, keys::Enter}, kOff, kOn, kOff, 0},
        {{keys::Down, keys::Space, keys::Enter}, kOff, kOff, kOff, 1},
        // Up from the first is the last (quit if one screen), then the mouse position.
        {{keys::Up, keys::Up, keys::Right, keys::Enter}, kOff, kOn, kOn, 9},
        {{keys::PadRight, keys::PadDown, keys::Enter}, kOff, kOn, kOff, 0},  // the keypad's arrows do nothing
    };
    for (const Case& c : cases) {
        StoredFilesRig rig;
        Viewer& v = rig.v();
        v.settings.optDetectCharset = kOff;
        v.settings.wordWrap = kOn;
        v.settings.optMouseRestore = kOff;
        for (KeyWord k : c.keys) rig.console().Key(k);
        EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
        EXPECT_EQ(v.settings.optDetectCharset, c.detect);
        EXPECT_EQ(v.settings.wordWrap, c.wordWrap);
        EXPECT_EQ(v.settings.optMouseRestore, c.mouseRestore);
        EXPECT_EQ(v.menus.settingsIndex, c.index);
    }
}

TEST(SettingsDialog, AFlagNeitherOnNorOffShowsBlankAndStays) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.optDetectCharset = 0x00;
    std::string shown;
    rig.console()
        .Keys({keys::Space, keys::Right})
        .Check([&](VirtualConsole& c) { shown = c.Text(6, 17, 3); })
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_EQ(shown, "[ ]");
    EXPECT_EQ(v.settings.optDetectCharset, 0x00);
}

// The HTML filter's "tags only" lives in a byte that settings files of old
// left 0: 0 shows as off and switches on, then off as every flag does.
TEST(SettingsDialog, HtmlTagsOnlyFromItsZeroByteSwitchesOnThenOff) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.optHtmlTagsOnly = 0x00;
    std::string shown[3];
    rig.console()
        .Keys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down})
        .Check([&](VirtualConsole& c) { shown[0] = c.Text(13, 17, 31); })
        .Key(keys::Space)
        .Check([&](VirtualConsole& c) { shown[1] = c.Text(13, 17, 3); })
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_EQ(shown[0], "[ ] HTML Filter hides tags only");
    EXPECT_EQ(shown[1], "[x]");
    EXPECT_EQ(v.settings.optHtmlTagsOnly, kOn);
    EXPECT_EQ(v.menus.settingsIndex, 7);
    rig.console().Check([&](VirtualConsole& c) { shown[2] = c.Text(13, 17, 3); }).Keys({keys::Space, keys::Enter});
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_EQ(shown[2], "[x]");
    EXPECT_EQ(v.settings.optHtmlTagsOnly, kOff);
}

TEST(SettingsDialog, ClosingWritesTheFileEvenWithSaveSettingOff) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    ASSERT_FALSE(test::ReadSettingsOf(v));
    test::ApplyDefaultsOf(v);
    v.settings.optSaveSettings = kOff;
    test::WriteSettingsOf(v, true);
    ASSERT_TRUE(test::ReadSettingsOf(v));
    const std::string before = rig.SettingsBytes();
    ASSERT_EQ(ByteAt(before, 243 + 19), 0xFF);
    // The second item, word wrap, switched off with gray Right; Enter closes.
    rig.console().Keys({keys::Down, keys::Right, keys::Enter});
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    const std::string after = rig.SettingsBytes();
    ASSERT_EQ(after.size(), 5681u);
    EXPECT_EQ(ByteAt(after, 243 + 1), 0xFF);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i == 243 + 1) continue;
        EXPECT_EQ(after[i], before[i]) << i;
    }
    // Reopened later, the dialog starts on the item it was left on.
    rig.console().Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(17, 7), 0x31); }).Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
}

TEST(SettingsDialog, SwitchingSaveSettingOnAndOffAgainWritesNothing) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    ASSERT_FALSE(test::ReadSettingsOf(v));
    test::ApplyDefaultsOf(v);
    test::WriteSettingsOf(v);
    ASSERT_TRUE(test::ReadSettingsOf(v));
    const int writes = rig.system().writes;
    rig.console().Keys({keys::Down, keys::Down, keys::Down, keys::Space, keys::Space, keys::Enter});
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_EQ(rig.system().writes, writes);
}

TEST(HighlightMenu, TopLeftWithCaptionAndClicks) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.startup.mousePresent = true;
    v.settings.hlStrings = kOn;
    v.settings.hlHex = kOff;
    rig.console()
        .Check([](VirtualConsole& c) {
            // 19 characters of text with two columns each side; 8 items with two rows above and below.
            ExpectFrame(c, 0, 1, 23, 12, "highlight");
            EXPECT_NE(c.Text(1, 0, 23).find(" HighLight "), std::string::npos);
            EXPECT_EQ(c.Text(3, 2, 11), "[x] Numbers");
            EXPECT_EQ(c.Text(4, 2, 15), "[ ] Hexadecimal");
            EXPECT_EQ(c.Text(10, 2, 19), "[x] Control Symbols");
        })
        .Click(4, 6)  // "[x] Strings"
        .Check([](VirtualConsole& c) {
            EXPECT_EQ(c.Text(6, 2, 11), "[ ] Strings");
            EXPECT_EQ(c.AttrAt(2, 6), 0x31);
        })
        .Click(10, 13)  // on the shadow row under the border: inside, but on no item
        .Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(6, 2, 11), "[ ] Strings"); })
        .Click(8, 9, kMouseRight);  // a right click inside closes
    EXPECT_TRUE(Closes([&] { HighlightMenu(v); }));
    EXPECT_EQ(v.settings.hlStrings, kOff);
    EXPECT_EQ(v.menus.highlightIndex, 3);
    EXPECT_EQ(ByteAt(rig.SettingsBytes(), 243 + 11), 0xFF);
}

TEST(HighlightMenu, ClickOutsideCloses) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.startup.mousePresent = true;
    rig.console().Click(40, 20);
    EXPECT_TRUE(Closes([&] { HighlightMenu(v); }));
    // One column right of the window and one row below count as inside.
    StoredFilesRig other;
    other.v().startup.mousePresent = true;
    other.console().Click(23, 13);
    EXPECT_FALSE(Closes([&] { HighlightMenu(other.v()); }));
}

TEST(HighlightMenu, ToggleRedrawsThePageUnderTheMenu) {
    // A string right of the menu, on the first text row.
    StoredFilesRig rig(std::string(40, ' ') + "\"quoted\" text\n");
    Viewer& v = rig.v();
    v.settings.highlight = kOn;
    v.settings.hlStrings = kOn;
    Redraw(v);
    const uint8_t stringAttr = rig.console().AttrAt(42, 1);
    const uint8_t textAttr = rig.console().AttrAt(52, 1);
    ASSERT_NE(stringAttr, textAttr);
    uint8_t shown = 0;
    rig.console()
        .Keys({keys::Down, keys::Down, keys::Down, keys::Space})
        .Check([&](VirtualConsole& c) { shown = c.AttrAt(42, 1); })
        .Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { HighlightMenu(v); }));
    EXPECT_EQ(v.settings.hlStrings, kOff);
    EXPECT_EQ(shown, textAttr);
}

}  // namespace
}  // namespace morlanta
