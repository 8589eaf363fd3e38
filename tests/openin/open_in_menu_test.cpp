// The Open In menu: Enter starts an item, F4 and the right button edit it
// and build the menu again.
#include "openin/open_in_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_fixtures.h"
#include "support/settings_fixtures.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::Closes;
using test::StoredFilesRig;
using test::VirtualConsole;

struct OpenInCall {
    int item;
    bool edit;
};
// Outlives a single test, so each test clears it before running the menu and then reads the calls
// in the order they came.
std::vector<OpenInCall> openInCalls;
// Handed to RunOpenInMenu as its action, so choosing an item only notes its index and whether it
// was to be edited.
void RecordOpenIn(Viewer&, int item, ItemChoice how) { openInCalls.push_back({item, how.edit}); }

TEST(OpenInMenu, EnterStartsAndF4EditsThenBuildsTheMenuAgain) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.startup.mousePresent = true;
    openInCalls.clear();
    // Queued before the menu runs: the checks look at the screen between the keys, while
    // RunOpenInMenu is still waiting for input.
    rig.console()
        .Check([](VirtualConsole& c) {
            EXPECT_EQ(c.Text(0, 13, 54), "F4, RightMouse - Edit Item  ▌  Enter, LeftMouse - Open");
            EXPECT_NE(c.Text(1, 0, 40).find(" Open In "), std::string::npos);
            EXPECT_EQ(c.CharAt(0, 1), 0xDA);
        })
        .Keys({keys::Down, keys::F4})
        .Check([](VirtualConsole& c) { EXPECT_EQ(c.AttrAt(2, 4), 0x31); })  // still open on the second item
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { RunOpenInMenu(v, RecordOpenIn); }));
    ASSERT_EQ(openInCalls.size(), 2u);
    // Down moves from item 0 to 1 and F4 records the edit; the rebuilt menu keeps that selection,
    // so Enter records item 1 again.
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
    // The item is the clicked row less 3: row 5 gives 2, then row 4 gives 1, whatever the edit
    // left selected.
    EXPECT_EQ(openInCalls[0].item, 2);
    EXPECT_TRUE(openInCalls[0].edit);
    EXPECT_EQ(openInCalls[1].item, 1);
    EXPECT_FALSE(openInCalls[1].edit);
}

}  // namespace
}  // namespace morlanta
