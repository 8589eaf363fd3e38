/*
 * Switches from the viewer's page to the saved user screen and back, ended by a key or a mouse
 * move. The fixture builds both screens; a check queued before ShowUserScreen runs while the
 * user's one is up.
 */
#include "dialogs/user_screen.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"
#include "ui/view_commands.h"

namespace morlanta::test {
namespace {

using namespace keys;

class UserScreen : public ::testing::Test {
protected:
    UserScreen() : h("page text\n") {
        con().SetUserScreenText(0, "$ make all");
        con().MoveCursor(7, 3);
        // The user's text and cursor are in place before this and saved before the clear, since
        // the page is then drawn over the same console.
        v().startup.savedScreen = con().QueryScreen();
        con().SaveUserScreen();
        con().ClearScreen(0x07);
        Redraw(v());
    }
    Viewer& v() { return h.v(); }
    VirtualConsole& con() { return h.console(); }
    ViewerHarness h;
};

TEST_F(UserScreen, AKeyReturnsToThePage) {
    const std::string page = con().Row(1);
    ASSERT_NE(page.find("page text"), std::string::npos);
    con().Check([](VirtualConsole& c) {
        EXPECT_TRUE(c.UserScreenShown());
        EXPECT_EQ(c.Text(0, 0, 10), "$ make all");
        EXPECT_EQ(c.CursorRow(), 7);
        EXPECT_EQ(c.CursorCol(), 3);
    });
    con().Keys({Space, LowerX});
    ShowUserScreen(v());
    EXPECT_FALSE(con().UserScreenShown());
    EXPECT_EQ(con().UserScreenViews(), 1);
    EXPECT_EQ(con().Row(1), page);
    EXPECT_TRUE(con().CursorHidden());
    EXPECT_EQ(con().ReadKey(), LowerX);  // only the key that ended it was used up
}

TEST_F(UserScreen, AMouseMoveReturnsToo) {
    v().startup.mousePresent = true;
    con().Check([](VirtualConsole& c) { EXPECT_TRUE(c.UserScreenShown()); });
    // No key is queued here, so only the mouse can end the wait.
    con().MoveMouse(20, 10);
    ShowUserScreen(v());
    EXPECT_FALSE(con().UserScreenShown());
    EXPECT_TRUE(con().MouseVisible());
}

TEST_F(UserScreen, TheHexViewGetsItsHexPageBack) {
    // The fixture drew the page as text and nothing redraws it here, so the hex row has to come
    // from the redraw on return.
    v().view.hexMode = true;
    con().Key(Space);
    ShowUserScreen(v());
    const std::string row = con().Row(1);
    EXPECT_EQ(row.substr(0, 9), "00000000:");
    EXPECT_NE(row.find("70 61 67 65"), std::string::npos) << row;  // "page" in hex
}

}  // namespace
}  // namespace morlanta::test
