// The on-screen keyboard's routines called directly: the second colour set
// of the favourites dialogs, nothing at all while it is off, and flag bytes
// from a damaged settings file.
#include "keyboard/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

class Keyboard : public ::testing::Test {
protected:
    Keyboard() : h("text\n") {}
    Viewer& v() { return h.v(); }
    void PlaceAt(int col, int row, uint8_t colours) {
        v().dialog.keyboardCol = col;
        v().dialog.keyboardRow = row;
        v().dialog.keyboardColours = colours;
    }
    // A left or right click on a screen cell, as ReadClick records it.
    void ClickAt(int col, int row, bool left = true) {
        MouseClick& c = v().dialog.click;
        c.happened = true;
        c.left = left;
        c.right = !left;
        c.col = col;
        c.row = row;
    }
    ViewerHarness h;
};

TEST_F(Keyboard, TheSecondColourSetIsGreenOnBlueWithCyanKeys) {
    v().settings.showKeyboard = kOn;
    PlaceAt(10, 11, 2);  // the favourites dialogs on 80 x 25
    ASSERT_TRUE(ShowKeyboard(v()));
    VirtualConsole& c = h.console();
    EXPECT_EQ(c.AttrAt(10, 11), 0x12);
    EXPECT_EQ(c.AttrAt(10 + 8, 11 + 3), 0x1B);   // the label of the q key
    EXPECT_EQ(c.AttrAt(10 + 2, 11 + 3), 0x13);   // Tab
    EXPECT_EQ(c.AttrAt(10 + 9, 11 + 3), 0x12);   // beside the label
    EXPECT_EQ(c.Text(11 + 9, 10, 13), "║Ctrl│English");
}

TEST_F(Keyboard, WhileOffNothingIsDrawnAndNoClickIsTaken) {
    v().settings.showKeyboard = kOff;
    PlaceAt(10, 11, 1);
    std::string before = h.console().Screen();
    EXPECT_FALSE(ShowKeyboard(v()));
    ClickAt(10 + 8, 11 + 3);
    EXPECT_FALSE(KeyboardClick(v()));
    ClickAt(10 + 8, 11 + 3, false);
    EXPECT_FALSE(KeyboardClick(v()));
    EXPECT_EQ(h.console().Screen(), before);
    EXPECT_FALSE(h.console().KeyWaiting());
}

TEST_F(Keyboard, ARightClickAnywhereOnItIsBackspaceAndNoClickIsNoAction) {
    v().settings.showKeyboard = kOn;
    PlaceAt(10, 11, 1);
    ShowKeyboard(v());
    ClickAt(10 + 59, 11 + 10, false);  // the last cell of the rectangle, a corner of the frame
    EXPECT_TRUE(KeyboardClick(v()));
    ASSERT_TRUE(h.console().KeyWaiting());
    EXPECT_EQ(h.console().ReadKey(), 0x0E08);
    ClickAt(10 + 60, 11 + 5, false);  // beyond it
    EXPECT_FALSE(KeyboardClick(v()));
    v().dialog.click.happened = false;  // no click this time round
    v().dialog.click.col = 10 + 8;
    v().dialog.click.row = 11 + 3;
    EXPECT_FALSE(KeyboardClick(v()));
    EXPECT_FALSE(h.console().KeyWaiting());
}

// A settings file may hold any byte in the flags: one that is neither on
// nor off counts as off, and the label, Shift and the layout key switch it on.
TEST_F(Keyboard, StrayFlagBytesCountAsOffAndSwitchOn) {
    v().settings.showKeyboard = 0x00;
    v().settings.keyboardShift = 0x00;
    v().settings.keyboardEnglish = 0x07;
    PlaceAt(10, 11, 1);
    EXPECT_FALSE(ShowKeyboard(v()));
    EXPECT_TRUE(ToggleKeyboard(v()));
    EXPECT_EQ(v().settings.showKeyboard, kOn);
    EXPECT_EQ(h.console().Text(11 + 3, 10, 10), "║ Tab │ й ");
    ClickAt(10 + 2, 11 + 7);  // Shift
    EXPECT_TRUE(KeyboardClick(v()));
    EXPECT_EQ(v().settings.keyboardShift, kOn);
    ClickAt(10 + 8, 11 + 9);  // the layout key
    EXPECT_TRUE(KeyboardClick(v()));
    EXPECT_EQ(v().settings.keyboardEnglish, kOn);
    EXPECT_EQ(h.console().Text(11 + 3, 10, 10), "║ Tab │ Q ");
    EXPECT_FALSE(ToggleKeyboard(v()));
    EXPECT_EQ(v().settings.showKeyboard, kOff);
}

}  // namespace
}  // namespace morlanta::test
