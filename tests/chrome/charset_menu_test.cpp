// The character-set menu: at the top line's charset field, on the current
// set, showing the page in the next set at once.
#include "chrome/charset_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "files/charsets.h"
#include "support/iconv_text.h"
#include "support/menu_fixtures.h"
#include "support/settings_fixtures.h"
#include "support/viewer_harness.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::Closes;
using test::ExpectFrame;
using test::StoredFilesRig;
using test::VirtualConsole;

TEST(CharsetMenu, AtTheCharsetFieldOnTheCurrentSet) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.charset = 2;
    v.dialog.click.left = false;
    rig.console()
        .Check([](VirtualConsole& c) {
            // "ISO (8859-5r)", 13 characters, with two columns each side; six
            // sets and mixed lines, one row above and below.
            ExpectFrame(c, 33, 1, 17, 9, "charset");
            EXPECT_EQ(c.Text(2, 35, 13), "MS-DOS CP 866");
            EXPECT_EQ(c.Text(4, 35, 12), " Unix KOI8-R");
            EXPECT_EQ(c.Text(7, 35, 13), "    UTF-8    ");
            EXPECT_EQ(c.Text(8, 35, 13), "[ ] Mixed log");
            EXPECT_EQ(c.AttrAt(35, 4), 0x31);
            EXPECT_EQ(c.AttrAt(47, 4), 0x31);  // the bar spans the longest text
        })
        .Key(keys::Down)
        .Check([&](VirtualConsole&) { EXPECT_EQ(v.settings.charset, 3); })
        .Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_EQ(v.settings.charset, 3);

    v.dialog.click.left = false;
    rig.console().Keys({keys::Up, keys::Up, keys::Tab});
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
        .Key(keys::Down)
        .Check([&](VirtualConsole& c) { during = c.Text(1, 60, 6); })
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_NE(before, "Привет");
    EXPECT_EQ(during, "Привет");
    EXPECT_EQ(rig.console().Text(1, 60, 6), "Привет");
}

// The item after the sets switches mixed lines (Space), byte 146 of the
// settings, which holds 0 until then; moving onto it switches nothing and
// shows the page in the set the menu opened on.
TEST(CharsetMenu, MixedLinesAreSwitchedByTheirItem) {
    StoredFilesRig rig;
    Viewer& v = rig.v();
    v.settings.charset = kCharsetWin;
    v.dialog.click.left = false;
    ASSERT_EQ(reinterpret_cast<const uint8_t*>(&v.settings)[146], 0);
    rig.console()
        .Keys({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down})
        .Check([&](VirtualConsole& c) {
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(&v.settings)[146], 0);
            EXPECT_EQ(v.settings.charset, kCharsetWin);
            EXPECT_EQ(c.Text(8, 35, 13), "[ ] Mixed log");
        })
        .Key(keys::Space)
        .Check([&](VirtualConsole& c) {
            EXPECT_EQ(v.settings.optMixedLines, kOn);
            EXPECT_EQ(c.Text(8, 35, 13), "[x] Mixed log");
        })
        .Key(keys::Space)
        .Check([&](VirtualConsole& c) { EXPECT_EQ(c.Text(8, 35, 13), "[ ] Mixed log"); })
        .Key(keys::Space)
        .Key(keys::Enter);
    EXPECT_TRUE(Closes([&] { CharsetMenu(v); }));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&v.settings)[146], kOn);
    EXPECT_EQ(v.settings.charset, kCharsetWin);
}

}  // namespace
}  // namespace morlanta
