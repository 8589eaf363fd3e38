// The screen at the first start: accepted sizes are kept, others become
// 80 x 25; the geometry follows.
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

TEST(ScreenSetUp, AcceptedSizesStayOthersBecome80x25) {
    const struct {
        int cols, rows, wantCols, wantRows;
    } cases[] = {
        {80, 25, 80, 25},  {132, 60, 132, 60}, {132, 64, 132, 64}, {100, 40, 100, 40},
        {40, 25, 80, 25},  {80, 70, 80, 25},   {133, 30, 80, 25},  {90, 24, 80, 25},
    };
    for (auto c : cases) {
        Session s({"a.txt"}, c.cols, c.rows);
        s.dir().Write("a.txt", NumberedLines(100));
        RunResult r = s.Run();
        ASSERT_TRUE(r.scriptEnded) << c.cols << "x" << c.rows;
        const ScreenGeometry& g = s.viewer().view.geometry;
        EXPECT_EQ(g.screenCols, c.wantCols) << c.cols << "x" << c.rows;
        EXPECT_EQ(g.screenRows, c.wantRows) << c.cols << "x" << c.rows;
        EXPECT_EQ(g.textRows, c.wantRows - 2);
        EXPECT_EQ(s.console().Text(c.wantRows - 1, 0, 7), "F1 Help");
        EXPECT_EQ(s.console().Text(c.wantRows - 2, 0, 8), "line " + std::to_string(c.wantRows - 2) + " ");
    }
}

TEST(ScreenSetUp, CursorShapeComesBackAtTheEnd) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.console().SetCursorShape(6, 7);
    s.Keys({keys::Esc});
    s.Run();
    ScreenInfo after = s.console().QueryScreen();
    EXPECT_EQ(after.cursorStart, 6);
    EXPECT_EQ(after.cursorEnd, 7);
    EXPECT_TRUE(s.viewer().startup.cursorShapeChanged);
}

}  // namespace
}  // namespace morlanta::test
