/*
 * Checks how bookmarks are set, cleared, visited and drawn, with positions put straight into the
 * view instead of scrolled to. Set moves the top of the page and toggles a slot there, so the top
 * stays at that position until At or a jump moves it again. The toggle reads the modifiers held at
 * that moment, so left Alt is held before a bookmark is set. Tests that need a bookmark to stay in
 * its slot switch sorting off first.
 */
#include "bookmarks/bookmarks.h"
#include "chrome/bookmark_lines.h"

#include <gtest/gtest.h>

#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

class Bookmarks : public ::testing::Test {
protected:
    Bookmarks() : h(std::string(5000, 'x')) {}
    Viewer& v() { return h.v(); }
    void At(FilePos p) { v().view.topPos = p; }
    // Slots are numbered from 1 in calls and on the screen, from 0 in the array.
    FilePos SlotValue(int n) { return v().bookmarks.bookmarks[n - 1]; }
    void Set(int n, FilePos p) {
        At(p);
        ToggleBookmark(v(), n);
    }
    ViewerHarness h;
};

TEST_F(Bookmarks, SetTakesTheTopPosition) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(3, 1234);
    EXPECT_EQ(SlotValue(3), 1234u);
    EXPECT_EQ(v().bookmarks.bookmarkUsed[2], kOn);
    EXPECT_EQ(BookmarkAtTop(v()), 3);
}

TEST_F(Bookmarks, APositionStandsInOneSlotOnly) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(3, 10);
    Set(7, 500);
    Set(3, 500);  // the top is already bookmark 7
    EXPECT_EQ(SlotValue(3), 10u);
    EXPECT_EQ(SlotValue(7), 500u);
}

TEST_F(Bookmarks, RightAltSetsNothing) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kRightAltBit);
    Set(3, 77);
    EXPECT_EQ(SlotValue(3), kNoPos);
    h.console().HoldModifiers(kLeftAltBit);
    // The same call works with left Alt, so it was the modifier that refused position 77. The
    // stored bookmark then shows that clearing is refused as well.
    Set(3, 77);
    h.console().HoldModifiers(kRightAltBit);
    DeleteAllBookmarks(v());
    EXPECT_EQ(SlotValue(3), 77u);
}

TEST_F(Bookmarks, SortedSlotsDropTheSmallestWhenSlotOneIsReplaced) {
    v().settings.sortBookmarks = kOn;
    h.console().HoldModifiers(kLeftAltBit);
    Set(1, 50);
    Set(2, 100);
    // 900 replaces the 50 in slot 1; sorting 900 and 100 then gives 100, 900.
    Set(1, 900);
    EXPECT_EQ(SlotValue(1), 100u);
    EXPECT_EQ(SlotValue(2), 900u);
    EXPECT_EQ(SlotValue(3), kNoPos);
}

TEST_F(Bookmarks, NextAndPrevWrapAround) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(5, 900);
    Set(2, 100);
    Set(9, 500);
    h.console().HoldModifiers(0);
    At(500);
    // Steps follow file positions, not slot numbers: by slots the step from 500 (slot 9) would
    // wrap to 100 (slot 2), by positions it reaches 900 (slot 5).
    NextBookmark(v());
    EXPECT_EQ(v().view.topPos, 900u);
    NextBookmark(v());
    EXPECT_EQ(v().view.topPos, 100u);
    PrevBookmark(v());
    EXPECT_EQ(v().view.topPos, 900u);
    PrevBookmark(v());
    EXPECT_EQ(v().view.topPos, 500u);
}

TEST_F(Bookmarks, OneBookmarkIsNoStep) {
    h.console().HoldModifiers(kLeftAltBit);
    Set(1, 300);
    At(10);
    NextBookmark(v());
    PrevBookmark(v());
    EXPECT_EQ(v().view.topPos, 10u);
}

TEST_F(Bookmarks, DeleteNeedsTheTopToBeABookmark) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(4, 300);
    At(301);
    DeleteShownBookmark(v());
    EXPECT_EQ(SlotValue(4), 300u);
    At(300);
    DeleteShownBookmark(v());
    EXPECT_EQ(SlotValue(4), kNoPos);
    EXPECT_EQ(v().bookmarks.bookmarkUsed[3], kOff);
}

TEST_F(Bookmarks, InsertOnlyWhileSorted) {
    v().settings.sortBookmarks = kOff;
    At(40);
    AddBookmark(v());
    EXPECT_EQ(SlotValue(10), kNoPos);
    v().settings.sortBookmarks = kOn;
    AddBookmark(v());
    EXPECT_EQ(SlotValue(1), 40u);  // sorted to the front
}

TEST_F(Bookmarks, DigitsGoThereAndRememberWhereTheyCameFrom) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(10, 4000);
    Set(1, 2000);
    h.console().HoldModifiers(0);
    At(70);
    EXPECT_TRUE(HandleBookmarkKey(v(), 0x0B30));  // "0": bookmark 10
    EXPECT_EQ(v().view.topPos, 4000u);
    // The jump saves the old top, the position Backspace goes back to.
    EXPECT_EQ(v().view.lastTopPos, 70u);
    // The left-Ctrl keypad 1 needs the left Ctrl held.
    EXPECT_TRUE(HandleBookmarkKey(v(), 0x7500));
    // True means only that the key was taken: without left Ctrl the top stays at 4000.
    EXPECT_EQ(v().view.topPos, 4000u);
    h.console().HoldModifiers(kLeftCtrlBit);
    EXPECT_TRUE(HandleBookmarkKey(v(), 0x7500));
    EXPECT_EQ(v().view.topPos, 2000u);
    // The gray End with Ctrl carries E0h and is no bookmark key.
    EXPECT_FALSE(HandleBookmarkKey(v(), 0x75E0));
    // 02h is the scan code of the 1 key, so the character in the low byte counts too.
    EXPECT_FALSE(HandleBookmarkKey(v(), 0x0221));  // "!" is not a digit
}

TEST_F(Bookmarks, TheLinesShowUsedAndCurrentSlots) {
    v().settings.sortBookmarks = kOff;
    h.console().HoldModifiers(kLeftAltBit);
    Set(2, 100);
    Set(10, 200);
    At(200);
    DrawToggleBookmarkLine(v());
    EXPECT_EQ(h.Row(0), " Toggle Bookmark ▌ [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] ▐ *Del* *Clear All* ");
    const Attributes& a = v().attrs;
    // Slot n starts at column 19 + 4 x (n - 1), so [10] starts at 55 and its fourth character
    // stands at 58.
    EXPECT_EQ(h.console().AttrAt(19, 0), a.TopAttr);        // [1] empty
    EXPECT_EQ(h.console().AttrAt(23, 0), a.TopNumberAttr);  // [2] used
    EXPECT_EQ(h.console().AttrAt(55, 0), a.TopMarkAttr);    // [10] is the top
    EXPECT_EQ(h.console().AttrAt(58, 0), a.TopMarkAttr);
    EXPECT_EQ(h.console().AttrAt(62, 0), a.TopNumberAttr);  // *Del*: a slot holds the top
    EXPECT_EQ(h.console().AttrAt(78, 0), a.TopNumberAttr);  // *Clear All*
    DrawGoToBookmarkLine(v());
    EXPECT_EQ(h.Row(0), "  Go to Bookmark ▌ [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] ▐ <<Prev<< >>Next>> ");
    // Column 70 is the blank between the two labels, so it is lit along with them.
    EXPECT_EQ(h.console().AttrAt(70, 0), a.TopNumberAttr);  // two slots used: Prev/Next live
    EXPECT_EQ(h.console().AttrAt(79, 0), a.TopAttr);
}

}  // namespace
}  // namespace morlanta::test
