// Redraw in the hex view: an empty file gets the hex page's top line, and the
// hex page never blanks the bar's row, full screen or not.
#include <gtest/gtest.h>

#include "support/viewer_harness.h"
#include "ui/view_commands.h"

namespace morlanta::test {
namespace {

TEST(RedrawHex, AnEmptyFileShowsTheHexTopLine) {
    ViewerHarness h("");
    h.v().view.hexMode = true;
    Redraw(h.v());
    std::string top = h.Row(0);
    EXPECT_EQ(top.substr(0, 10), "  a.txt   ") << top;
    EXPECT_EQ(top.find("│"), std::string::npos) << top;  // not the text view's fields
    EXPECT_NE(top.find("100%"), std::string::npos) << top;
}

TEST(RedrawHex, TheBarRowStaysInFullScreen) {
    ViewerHarness h(std::string(3000, 'x'));
    Viewer& v = h.v();
    v.view.fullScreen = true;
    SetUpPageBuffers(v.view);
    ScreenCell* bar = v.console.Cells() + 24 * 80;
    bar[0] = ScreenCell{'B', 0x30};
    v.view.hexMode = true;
    Redraw(v);
    EXPECT_EQ(bar[0].ch, 'B');
}

}  // namespace
}  // namespace morlanta::test
