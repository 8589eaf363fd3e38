// The menu engine's placement: on larger screens the centred dialog moves to
// the middle and the corner menus keep to their edges.
#include "ui/menus.h"

#include <gtest/gtest.h>

#include "chrome/option_menus.h"
#include "navigation/percent_menu.h"
#include "openin/open_in_menu.h"
#include "support/menu_fixtures.h"
#include "support/viewer_harness.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::Closes;
using test::ExpectFrame;
using test::VirtualConsole;

TEST(MenuPlacement, LargerScreensCentreTheDialogAndKeepTheEdges) {
    test::ViewerHarness h("text\n", 132, 43);
    Viewer& v = h.v();
    h.console()
        .Check([](VirtualConsole& c) { ExpectFrame(c, 41, 13, 49, 15, "settings on 132 x 43"); })
        .Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { SettingsDialog(v); }));
    h.console()
        .Check([](VirtualConsole& c) { ExpectFrame(c, 128, 1, 4, 23, "percent on 132 x 43"); })
        .Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { PercentMenu(v); }));
    // The Open In menu stands top left whatever the width.
    h.console().Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(1, 0, 1), "┌"); }).Key(keys::Esc);
    EXPECT_TRUE(Closes([&] { RunOpenInMenu(v, nullptr); }));
}

}  // namespace
}  // namespace morlanta
