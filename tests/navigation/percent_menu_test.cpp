// Where the position menu starts: on the item of the percentage the top line
// shows, worked out from a file of known length.
#include "navigation/percent_menu.h"

#include <gtest/gtest.h>

#include "support/view_fixtures.h"
#include "view/page_builder.h"
#include "view/scrolling.h"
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

}  // namespace
}  // namespace morlanta::test
