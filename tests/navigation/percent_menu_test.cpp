// The position menu: where it starts (the item of the percentage the top line
// shows, worked out from a file of known length), the preview of the arrows,
// and the keys that close it.
#include "navigation/percent_menu.h"

#include <gtest/gtest.h>

#include "support/menu_fixtures.h"
#include "support/settings_fixtures.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

TEST(PercentMenuStart, TheItemOfTheTopLinePercentage) {
    ViewerHarness h(FixedLines(1000, 9, "\n"));  // 10,000 bytes: one percent is 100 bytes
    Redraw(h.v());
    struct Case {
        FilePos top;
        int item;
    } cases[] = {{0, 0}, {100, 1}, {500, 1}, {1000, 2}, {5000, 10}, {5100, 11}, {9400, 19}, {9900, 20}};
    for (const Case& c : cases) {
        ShowAt(h.v(), c.top);
        h.v().file.atEndOfFile = false;
        EXPECT_EQ(PercentMenuStart(h.v()), c.item) << c.top;
    }
    EndOfFile(h.v());
    EXPECT_EQ(PercentMenuStart(h.v()), 20);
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
            .Key(keys::Esc);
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
        .Keys({keys::Down, keys::Down})
        .Check([&](VirtualConsole&) { previewTop = v.view.topPos; })
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    // Ten per cent of the file, moved on to the start of the next line.
    EXPECT_GE(previewTop, size / 10);
    EXPECT_LT(previewTop, size / 10 + 40);
    EXPECT_EQ(v.view.topPos, previewTop);

    // Without an arrow or a left click first, Space runs the item and closes.
    v.dialog.click.left = false;
    rig.console().Keys({keys::Up});  // from 10 % to 5 %: sets the left flag
    rig.console().Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    v.dialog.click.left = false;
    rig.console().Key(keys::Space);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    EXPECT_LT(v.view.topPos, size / 20 + 40);
    EXPECT_GE(v.view.topPos, size / 20);
}

TEST(PercentMenu, TabCloses) {
    StoredFilesRig rig(LargeText());
    rig.console().Key(keys::Tab);
    EXPECT_TRUE(Closes([&] { PercentMenu(rig.v()); }));
    EXPECT_EQ(rig.v().view.topPos, 0u);
}

}  // namespace
}  // namespace morlanta::test
