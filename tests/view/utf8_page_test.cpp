// The page built from a UTF-8 file: one cell a character, cells holding the
// offset of the character's first byte, rows wrapped by cells, and a
// character that the end of a block cuts in two read whole.
#include <gtest/gtest.h>

#include <string>

#include "files/charsets.h"
#include "support/view_fixtures.h"
#include "support/viewer_harness.h"
#include "view/page_builder.h"
#include "viewer.h"

namespace morlanta {
namespace {

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void ShowUtf8(test::ViewerHarness& h, const test::ViewOptions& o, FilePos top = 0) {
    test::ApplyOptions(h.v(), o);
    h.v().settings.charset = kCharsetUtf8;
    test::ShowAt(h.v(), top);
}

TEST(Utf8Page, WrapCountsCellsNotBytes) {
    // 100 letters of two bytes each: 80 on the first row, 20 on the second.
    test::ViewerHarness h(Times("ж", 100) + "\nnext\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), Times("ж", 80));
    EXPECT_EQ(test::TextRow(h, 1), Times("ж", 20));
    EXPECT_EQ(test::TextRow(h, 2), "next");
}

TEST(Utf8Page, CellsHoldTheOffsetOfTheFirstByte) {
    // a at 0, ж at 1..2, ═ at 3..5, the emoji at 6..9, b at 10.
    test::ViewerHarness h("a\u0436\u2550\U0001F600b\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "aж═→b");
    const FilePos* pos = h.v().view.page.cellPos;
    const FilePos want[] = {0, 1, 3, 6, 10};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pos[i], want[i]) << i;
}

TEST(Utf8Page, TabsStopByCells) {
    test::ViewerHarness h("жж\tx\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "жж      x");
}

TEST(Utf8Page, UnWrapCutsAfterTheLastColumnOfCells) {
    test::ViewerHarness h(Times("ж", 100) + "\nnext\n");
    test::ViewOptions o;
    o.wrap = false;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 0), Times("ж", 79) + ">");
    EXPECT_EQ(test::TextRow(h, 1), "next");
}

// The first block ends between the two bytes of a letter: the build goes on
// in a block that starts at the letter.
TEST(Utf8Page, ALetterCutByTheBlockEndIsReadWhole) {
    const std::string first(24995, 'a');  // offsets 0..24994, the line end at 24995
    const std::string text = first + "\nbжж\n";  // b at 24996, ж at 24997 and 24999 (cut)
    test::ViewerHarness h(text);
    test::ViewOptions o;
    o.wrap = false;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 1), "bжж");
    const int cols = h.v().view.geometry.screenCols;
    EXPECT_EQ(h.v().view.page.cellPos[cols + 2], 24999u);
}

// The word wrap measures a Russian word in cells.
TEST(Utf8Page, WordWrapMovesARussianWordWhole) {
    const std::string text = std::string(75, 'x') + " слово\n";
    test::ViewerHarness h(text);
    test::ViewOptions o;
    o.wordWrap = true;
    ShowUtf8(h, o);
    EXPECT_EQ(test::TextRow(h, 0), std::string(75, 'x'));
    EXPECT_EQ(test::TextRow(h, 1), "слово");
}

// With the text filter on, control bytes vanish but substitutes stay.
TEST(Utf8Page, TheFilterKeepsSubstitutes) {
    test::ViewerHarness h("a\x01" "b\u00E9c\n");
    ShowUtf8(h, test::ViewOptions{});
    EXPECT_EQ(test::TextRow(h, 0), "ab→c");
}

}  // namespace
}  // namespace morlanta
