// The menus reached through the main loop's keys in whole runs.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "support/settings_fixtures.h"
#include "viewer.h"

namespace morlanta {
namespace {

using test::ByteAt;
using test::Session;
using test::VirtualConsole;

TEST(MenusSession, SettingsDialogWritesOnCloseAndTheRunGoesOn) {
    // A first run stores the settings with "Save Setting on exit" off.
    Session first({"a.txt"});
    first.dir().Write("a.txt", "hello\n");
    // Ctrl-F6, down to the fourth item, switched off with gray Right, Enter.
    first.Keys({keys::CtrlF6, keys::Down, keys::Down, keys::Down, keys::Right, keys::Enter});
    std::string afterDialog;
    first.Check([&](VirtualConsole& c) {
        afterDialog = first.dir().Read("bin/Morlanta.INI");
        // The dialog is gone: the page is back on its rows.
        EXPECT_EQ(c.Row(7).find("Save Setting"), std::string::npos);
    });
    first.Keys({keys::F2, keys::Esc});
    EXPECT_EQ(first.Run().exitCode, 0);
    ASSERT_EQ(afterDialog.size(), 5681u);
    EXPECT_EQ(ByteAt(afterDialog, 243 + 19), 0xFF);
    // The F2 after it is not saved at exit: saving is off now.
    EXPECT_EQ(first.dir().Read("bin/Morlanta.INI"), afterDialog);
}

TEST(MenusSession, TabOpensThePercentMenuAndEnJumpsToTheEnd) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", test::NumberedLines(500));
    s.Keys({keys::Tab})
        .Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(2, 77, 2), "St"); })
        .Keys({keys::Up, keys::Enter})  // up from "St" is "En"
        .Check([](VirtualConsole& c) {
            // The end of the file: its last line on the page's last rows.
            EXPECT_NE(c.Screen().find("line 500"), std::string::npos) << c.Screen();
            EXPECT_EQ(c.Screen().find("line 477 "), std::string::npos) << c.Screen();
            // The menu is gone.
            EXPECT_EQ(c.Text(1, 76, 1), " ");
            EXPECT_EQ(c.Text(22, 77, 2), "  ");
        })
        .Keys({keys::Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
}

TEST(MenusSession, CharsetMenuChangesTheSetShownOnTheTopLine) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "hello\n");
    s.Keys({keys::CtrlF8, keys::Down, keys::Down, keys::Enter})
        .Check([&](VirtualConsole& c) {
            EXPECT_EQ(s.viewer().settings.charset, 2);
            EXPECT_NE(c.Row(0).find("KOI"), std::string::npos) << c.Row(0);
        })
        .Keys({keys::Esc});
    EXPECT_EQ(s.Run().exitCode, 0);
}

}  // namespace
}  // namespace morlanta
