// The palette menu: opens on Last and previews the palettes with the arrows.
#include "help/colours.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/menu_fixtures.h"
#include "support/settings_fixtures.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::Closes;
using test::ExpectFrame;
using test::StoredFilesRig;
using test::VirtualConsole;

// Filled by RecordPalette and shared by both runs of the menu, so it is cleared before each.
std::vector<int> applied;
void RecordPalette(Viewer&, int item, ItemChoice) { applied.push_back(item); }

TEST(PaletteMenu, OpensOnLastAndPreviewsWithTheArrows) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    applied.clear();
    v.dialog.click.left = false;
    // The steps are queued before PaletteMenu runs; the check comes ahead of the keys, so it sees
    // the menu before any arrow moves it.
    rig.console()
        .Check([](VirtualConsole& c) {
            ExpectFrame(c, 0, 1, 11, 11, "palette");
            EXPECT_EQ(c.Text(2, 1, 9), " Last    ");
            // AttrAt takes the column first, Text the row, so this is row 2 again.
            EXPECT_EQ(c.AttrAt(1, 2), 0x31);
            EXPECT_EQ(c.Text(10, 1, 9), " White   ");
        })
        .Keys({keys::Down, keys::Down, keys::Space, keys::Enter});
    EXPECT_TRUE(Closes([&] { PaletteMenu(v, RecordPalette); }));
    // The two Downs report 1 and 2, the keys after them 2 once more; no leading 0 means opening
    // applies nothing.
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 2}));

    applied.clear();
    v.dialog.click.left = false;
    rig.console().Keys({keys::Space});
    EXPECT_TRUE(Closes([&] { PaletteMenu(v, RecordPalette); }));
    // With no arrow pressed, the choice is item 0, Last.
    EXPECT_EQ(applied, (std::vector<int>{0}));
}

}  // namespace
}  // namespace morlanta
