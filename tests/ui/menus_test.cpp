// The menus: where they stand and how big they are, read back from the
// screen; the keys and the mouse that move, run, toggle and close; and the
// settings file written when a checkbox menu closes.
#include "ui/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/settings_file.h"
#include "view/page_builder.h"
#include "support/iconv_text.h"
#include "support/settings_fixtures.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ByteAt;
using test::ScriptEnded;
using test::StoredFilesRig;
using test::VirtualConsole;

constexpr KeyWord kSpace = 0x3920, kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09;
constexpr KeyWord kGrayLeft = 0x4BE0, kGrayRight = 0x4DE0, kGrayDown = 0x50E0, kGrayUp = 0x48E0;
constexpr KeyWord kPadRight = 0x4D00, kPadDown = 0x5000, kF4 = 0x3E00;

// Runs a menu; true when it closed by itself (not because the script ran out).
template <typename F>
bool Closes(F&& run) {
    try {
        run();
    } catch (const ScriptEnded&) {
        return false;
    }
    return true;
}

// The frame corners of a window drawn at (left, top) of the given size.
void ExpectFrame(const VirtualConsole& c, int left, int top, int width, int height, const char* what) {
    EXPECT_EQ(c.Text(top, left, 1), "┌") << what;
    EXPECT_EQ(c.Text(top, left + width - 1, 1), "┐") << what;
    EXPECT_EQ(c.Text(top + height - 1, left, 1), "└") << what;
    EXPECT_EQ(c.Text(top + height - 1, left + width - 1, 1), "┘") << what;
}

std::string LargeText() {
    std::string s;
    for (int i = 0; i < 4000; ++i) s += "line number " + std::to_string(i) + " of the text\n";
    return s;
}

TEST(SettingsDialog, CentredFortyNineByThirteenWithTheFlagsMarked) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.optDetectCharset = kOff;
    v.settings.wordWrap = kOn;
    v.settings.optMouseRestore = kOff;
    v.settings.optSaveSettings = kOn;
    bool seen = false;
    rig.console().Check([&](VirtualConsole& c) {
        seen = true;
        ExpectFrame(c, 15, 5, 49, 13, "settings");
        EXPECT_NE(c.Text(5, 15, 49).find(" Morlantair Settings "), std::string::npos);
        EXPECT_EQ(c.Text(7, 17, 31), "[ ] Detect DOS-Win-KOI8 CharSet");
        EXPECT_EQ(c.Text(8, 17, 23), "[x] WordWrap in Warp ON");
        EXPECT_EQ(c.Text(10, 17, 24), "[x] Save Setting on exit");
        EXPECT_EQ(c.Text(13, 17, 45), "[ ] Start with HTML Filter ON for *.htm Files");
        EXPECT_EQ(c.Text(15, 17, 45), "[ ] Save/Restore mouse position on Start/Exit");
        // The bar covers the longest text on the current item; the others are black on grey.
        for (int col = 17; col < 17 + 45; ++col) EXPECT_EQ(c.AttrAt(col, 7), 0x31) << col;
        EXPECT_EQ(c.AttrAt(17, 8), 0x70);
        EXPECT_EQ(c.AttrAt(16, 7), 0x70);  // the margin left of the items
    });
    rig.console().Key(kEsc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_TRUE(seen);
}

TEST(MenuPlacement, LargerScreensCentreTheDialogAndKeepTheEdges) {
    test::ViewerHarness h("text\n", 132, 43);
    Viewer& v = h.v();
    h.console()
        .Check([](VirtualConsole& c) { ExpectFrame(c, 41, 14, 49, 13, "settings on 132 x 43"); })
        .Key(kEsc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    h.console()
        .Check([](VirtualConsole& c) { ExpectFrame(c, 128, 1, 4, 23, "percent on 132 x 43"); })
        .Key(kEsc);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    // The Open In menu stands top left whatever the width.
    h.console().Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 1), "┌"); }).Key(kEsc);
    EXPECT_TRUE(Closes([&] { RunOpenInMenu(v, nullptr); }));
}

TEST(SettingsDialog, KeysMoveAndToggleOnlyWithTheGrayKeys) {
    struct Case {
        std::vector<KeyWord> keys;
        Flag detect, wordWrap, mouseRestore;
        int index;
    };
    const Case cases[] = {
        {{kGrayRight, kEnter}, kOn, kOn, kOff, 0},
        {{kGrayLeft, kEsc}, kOn, kOn, kOff, 0},
        {{kSpace, kSpace, kEnter}, kOff, kOn, kOff, 0},
        {{kGrayDown, kSpace, kEnter}, kOff, kOff, kOff, 1},
        {{kGrayUp, kGrayRight, kEnter}, kOff, kOn, kOn, 8},  // up from the first is the last
        {{kPadRight, kPadDown, kEnter}, kOff, kOn, kOff, 0},  // the keypad's arrows do nothing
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
        .Keys({kSpace, kGrayRight})
        .Check([&](VirtualConsole& c) { shown = c.Text(7, 17, 3); })
        .Key(kEnter);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    EXPECT_EQ(shown, "[ ]");
    EXPECT_EQ(v.settings.optDetectCharset, 0x00);
}

TEST(SettingsDialog, ClosingWritesTheFileEvenWithSaveSettingOff) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    ASSERT_FALSE(ReadSettings(v));
    ApplyDefaults(v);
    v.settings.optSaveSettings = kOff;
    WriteSettings(v, true);
    ASSERT_TRUE(ReadSettings(v));
    const std::string before = rig.SettingsBytes();
    ASSERT_EQ(ByteAt(before, 243 + 19), 0xFF);
    // The second item, word wrap, switched off with gray Right; Enter closes.
    rig.console().Keys({kGrayDown, kGrayRight, kEnter});
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    const std::string after = rig.SettingsBytes();
    ASSERT_EQ(after.size(), 5681u);
    EXPECT_EQ(ByteAt(after, 243 + 1), 0xFF);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i == 243 + 1) continue;
        EXPECT_EQ(after[i], before[i]) << i;
    }
    EXPECT_FALSE(v.menus.forceSettingsWrite);
    // Reopened later, the dialog starts on the item it was left on.
    rig.console().Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(17, 8), 0x31); }).Key(kEsc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
}

TEST(SettingsDialog, SwitchingSaveSettingOnAndOffAgainWritesNothing) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    ASSERT_FALSE(ReadSettings(v));
    ApplyDefaults(v);
    WriteSettings(v);
    ASSERT_TRUE(ReadSettings(v));
    const int writes = rig.system().writes;
    rig.console().Keys({kGrayDown, kGrayDown, kGrayDown, kSpace, kSpace, kEnter});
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
        .Keys({kGrayDown, kGrayDown, kGrayDown, kSpace})
        .Check([&](VirtualConsole& c) { shown = c.AttrAt(42, 1); })
        .Key(kEsc);
    EXPECT_TRUE(Closes([&] { HighlightMenu(v); }));
    EXPECT_EQ(v.settings.hlStrings, kOff);
    EXPECT_EQ(shown, textAttr);
}

TEST(PercentMenu, StartsOnTheCurrentPercentage) {
    struct Case {
        int percent;  // the top line's percentage
        int item;
    };
    const Case cases[] = {{0, 0}, {3, 1}, {5, 1}, {6, 2}, {50, 10}, {95, 19}, {96, 20}, {100, 20}};
    for (const Case& c : cases) {
        StoredFilesRig rig(LargeText());
        Viewer& v = rig.v();
        // The least top whose percentage is c.percent.
        v.view.topPos = static_cast<FilePos>((static_cast<uint64_t>(v.file.fileSize) * c.percent + 99) / 100);
        v.file.atEndOfFile = false;
        int shownItem = -1;
        rig.console()
            .Check([&](VirtualConsole& con) {
                // Four columns wide at the right edge, 23 rows from row 1, no shadow.
                ExpectFrame(con, 76, 1, 4, 23, "percent");
                EXPECT_EQ(con.Text(2, 77, 2), "St");
                EXPECT_EQ(con.Text(3, 77, 2), " 5");
                EXPECT_EQ(con.Text(22, 77, 2), "En");
                for (int i = 0; i < 21; ++i) {
                    if (con.AttrAt(77, 2 + i) != 0x31) continue;
                    shownItem = i;
                }
            })
            .Key(kEsc);
        EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
        EXPECT_EQ(shownItem, c.item) << c.percent;
    }
}

TEST(PercentMenu, ArrowsPreviewAndSpaceOrEnterClose) {
    StoredFilesRig rig(LargeText());
    Viewer& v = rig.v();
    const FilePos size = v.file.fileSize;
    FilePos previewTop = 0;
    v.dialog.click.left = false;
    rig.console()
        .Keys({kGrayDown, kGrayDown})
        .Check([&](VirtualConsole&) { previewTop = v.view.topPos; })
        .Key(kEnter);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    // Ten per cent of the file, moved on to the start of the next line.
    EXPECT_GE(previewTop, size / 10);
    EXPECT_LT(previewTop, size / 10 + 40);
    EXPECT_EQ(v.view.topPos, previewTop);

    // Without an arrow or a left click first, Space runs the item and closes.
    v.dialog.click.left = false;
    rig.console().Keys({kGrayUp});  // from 10 % to 5 %: sets the left flag
    rig.console().Key(kEsc);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    v.dialog.click.left = false;
    rig.console().Key(kSpace);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    EXPECT_LT(v.view.topPos, size / 20 + 40);
    EXPECT_GE(v.view.topPos, size / 20);
}

TEST(PercentMenu, TabCloses) {
    StoredFilesRig rig(LargeText());
    rig.console().Key(kTab);
    EXPECT_TRUE(Closes([&] { PercentMenu(rig.v()); }));
    EXPECT_EQ(rig.v().view.topPos, 0u);
}

TEST(CharsetMenu, AtTheCharsetFieldOnTheCurrentSet) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.charset = 2;
    v.dialog.click.left = false;
    rig.console()
        .Check([](VirtualConsole& c) {
            // "ISO (8859-5r)", 13 characters, with two columns each side; five items, one row above and below.
            ExpectFrame(c, 33, 1, 17, 7, "charset");
            EXPECT_EQ(c.Text(2, 35, 13), "MS-DOS CP 866");
            EXPECT_EQ(c.Text(4, 35, 12), " Unix KOI8-R");
            EXPECT_EQ(c.AttrAt(35, 4), 0x31);
            EXPECT_EQ(c.AttrAt(47, 4), 0x31);  // the bar spans the longest text
        })
        .Key(kGrayDown)
        .Check([&](VirtualConsole&) { EXPECT_EQ(v.settings.charset, 3); })
        .Key(kEsc);
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_EQ(v.settings.charset, 3);

    v.dialog.click.left = false;
    rig.console().Keys({kGrayUp, kGrayUp, kTab});
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_EQ(v.settings.charset, 1);
}

TEST(CharsetMenu, ArrowsShowThePageInTheNextSetAtOnce) {
    // A KOI8-R word right of the menu, on the first text row.
    StoredFilesRig rig(std::string(60, ' ') + test::InCharset("Привет", "KOI8-R") + "\n");
    Viewer& v = rig.v();
    v.settings.charset = 1;
    v.dialog.click.left = false;
    Redraw(v);
    std::string before, during;
    rig.console()
        .Check([&](VirtualConsole& c) { before = c.Text(1, 60, 6); })
        .Key(kGrayDown)
        .Check([&](VirtualConsole& c) { during = c.Text(1, 60, 6); })
        .Key(kEnter);
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_NE(before, "Привет");
    EXPECT_EQ(during, "Привет");
    EXPECT_EQ(rig.console().Text(1, 60, 6), "Привет");
}

std::vector<int> applied;
void RecordPalette(Viewer&, int item) { applied.push_back(item); }

TEST(PaletteMenu, OpensOnLastAndPreviewsWithTheArrows) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    applied.clear();
    v.dialog.click.left = false;
    rig.console()
        .Check([](VirtualConsole& c) {
            ExpectFrame(c, 0, 1, 11, 11, "palette");
            EXPECT_EQ(c.Text(2, 1, 9), " Last    ");
            EXPECT_EQ(c.AttrAt(1, 2), 0x31);
            EXPECT_EQ(c.Text(10, 1, 9), " White   ");
        })
        .Keys({kGrayDown, kGrayDown, kSpace, kEnter});
    EXPECT_TRUE(Closes([&] { PaletteMenu(v, RecordPalette); }));
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 2}));

    applied.clear();
    v.dialog.click.left = false;
    rig.console().Keys({kSpace});
    EXPECT_TRUE(Closes([&] { PaletteMenu(v, RecordPalette); }));
    EXPECT_EQ(applied, (std::vector<int>{0}));
}

struct OpenInCall {
    int item;
    bool edit;
};
std::vector<OpenInCall> openInCalls;
void RecordOpenIn(Viewer& v, int item) { openInCalls.push_back({item, v.dialog.click.right}); }

TEST(OpenInMenu, EnterStartsAndF4EditsThenBuildsTheMenuAgain) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.startup.mousePresent = true;
    openInCalls.clear();
    rig.console()
        .Check([](VirtualConsole& c) {
            EXPECT_EQ(c.Text(0, 13, 54), "F4, RightMouse - Edit Item  ▌  Enter, LeftMouse - Open");
            EXPECT_NE(c.Text(1, 0, 40).find(" Open In "), std::string::npos);
            EXPECT_EQ(c.CharAt(0, 1), 0xDA);
        })
        .Keys({kGrayDown, kF4})
        .Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(2, 4), 0x31); })  // still open on the second item
        .Key(kEnter);
    EXPECT_TRUE(Closes([&] { RunOpenInMenu(v, RecordOpenIn); }));
    ASSERT_EQ(openInCalls.size(), 2u);
    EXPECT_EQ(openInCalls[0].item, 1);
    EXPECT_TRUE(openInCalls[0].edit);
    EXPECT_EQ(openInCalls[1].item, 1);
    EXPECT_FALSE(openInCalls[1].edit);
    EXPECT_EQ(v.menus.openInIndex, 1);
}

TEST(OpenInMenu, RightClickEditsLeftClickStarts) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.startup.mousePresent = true;
    openInCalls.clear();
    // Items from row 3, column 2.
    rig.console().Click(5, 5, kMouseRight).Click(5, 4);
    EXPECT_TRUE(Closes([&] { RunOpenInMenu(v, RecordOpenIn); }));
    ASSERT_EQ(openInCalls.size(), 2u);
    EXPECT_EQ(openInCalls[0].item, 2);
    EXPECT_TRUE(openInCalls[0].edit);
    EXPECT_EQ(openInCalls[1].item, 1);
    EXPECT_FALSE(openInCalls[1].edit);
}

}  // namespace
}  // namespace morlanta
