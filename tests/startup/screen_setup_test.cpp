// The screen at the first start and the geometry that follows from it.
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/spine_fixtures.h"

namespace morlanta::test {
namespace {

// Every window from 40 x 10 is used whole up to 300 x 100; a larger one shows
// the 300 x 100 screen in its top left corner.
TEST(ScreenSetUp, WindowSizesGiveTheScreen) {
    const struct {
        int cols, rows, wantCols, wantRows;
    } cases[] = {
        {80, 24, 80, 24},    {80, 25, 80, 25},     {100, 30, 100, 30}, {132, 64, 132, 64},
        {300, 100, 300, 100}, {400, 150, 300, 100}, {301, 60, 300, 60},  {90, 101, 90, 100},
        {40, 25, 40, 25},    {79, 30, 79, 30},     {90, 23, 90, 23},   {40, 10, 40, 10},
        {80, 23, 80, 23},    {80, 11, 80, 11},     {60, 20, 60, 20},
    };
    for (auto c : cases) {
        Session s({"a.txt"}, c.cols, c.rows);
        s.dir().Write("a.txt", NumberedLines(400));
        const int textRows = c.wantRows - 2;
        s.Check([&](VirtualConsole& con) {
            EXPECT_EQ(con.ScreenCols(), c.wantCols);
            EXPECT_EQ(con.ScreenRows(), c.wantRows);
            EXPECT_EQ(con.Text(0, 0, 1), " ") << "the top line";
            EXPECT_NE(con.Row(0).find("a.txt"), std::string::npos) << con.Row(0);
            EXPECT_EQ(con.Text(1, 0, 7), "line 1 ");
            const std::string last = "line " + std::to_string(textRows) + " ";
            EXPECT_EQ(con.Text(textRows, 0, static_cast<int>(last.size())), last);
            EXPECT_EQ(con.Text(c.wantRows - 1, 0, 7), "F1 Help");
        });
        s.Keys({keys::PgDn});
        s.Check([&](VirtualConsole& con) {
            const std::string next = "line " + std::to_string(textRows + 1) + " ";
            EXPECT_EQ(con.Text(1, 0, static_cast<int>(next.size())), next);
            EXPECT_EQ(con.Text(c.wantRows - 1, 0, 7), "F1 Help");
        });
        RunResult r = s.Run();
        ASSERT_TRUE(r.scriptEnded) << c.cols << "x" << c.rows;
        const ScreenGeometry& g = s.viewer().view.geometry;
        EXPECT_EQ(g.screenCols, c.wantCols) << c.cols << "x" << c.rows;
        EXPECT_EQ(g.screenRows, c.wantRows) << c.cols << "x" << c.rows;
        EXPECT_EQ(g.textRows, textRows);
        EXPECT_EQ(s.viewer().view.page.textCells, textRows * c.wantCols);
        EXPECT_EQ(s.console().PendingSteps(), 0u);
    }
}

// Remote mode (full screen by default) gives the text every row, 24 of them at 80 x 24.
TEST(ScreenSetUp, RemoteFullScreenAt80x24HasEveryRow) {
    Session s({"/d", "a.txt"}, 80, 24);
    s.dir().Write("a.txt", NumberedLines(100));
    s.Keys({keys::AltF9});
    s.Check([](VirtualConsole& con) {
        EXPECT_EQ(con.Text(0, 0, 7), "line 1 ");
        EXPECT_EQ(con.Text(23, 0, 8), "line 24 ");
    });
    RunResult r = s.Run();
    ASSERT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.viewer().view.geometry.textRows, 24);
    EXPECT_TRUE(s.viewer().view.fullScreen);
}

// On the largest screen a page of text without line ends holds more bytes
// than one block of the file: paging still moves by whole pages both ways.
// The line is cut every 10,000 bytes: 33 rows of 300 columns and one of 100.
TEST(ScreenSetUp, LargestScreenPagesThroughTextWithoutLineEnds) {
    Session s({"a.txt"}, kMaxScreenCols, kMaxScreenRows);
    std::string text;
    for (int i = 0; i < 120000; ++i) text.push_back(static_cast<char>('a' + i % 26));
    s.dir().Write("a.txt", text);
    constexpr int kRowsAPiece = 34;  // 10,000 = 33 x 300 + 100
    const int pageRows = kMaxScreenRows - 2;  // 98
    // The file position where row r (counted through the pieces) starts.
    auto rowStart = [](int r) {
        return static_cast<FilePos>(r / kRowsAPiece * 10000 + r % kRowsAPiece * kMaxScreenCols);
    };
    Viewer& v = s.viewer();
    auto at = [&](int firstRow) {
        return [&, firstRow](VirtualConsole& con) {
            const FilePos want = rowStart(firstRow);
            EXPECT_EQ(v.view.topPos, want);
            EXPECT_EQ(con.CharAt(0, 1), static_cast<uint8_t>('a' + want % 26));
            // The last text row is a full one in every page here.
            const FilePos lastByte = rowStart(firstRow + pageRows - 1) + kMaxScreenCols - 1;
            EXPECT_EQ(con.CharAt(kMaxScreenCols - 1, kMaxScreenRows - 2), static_cast<uint8_t>('a' + lastByte % 26));
        };
    };
    s.Keys({keys::PgDn}).Check(at(pageRows));
    s.Keys({keys::PgDn}).Check(at(2 * pageRows));
    s.Keys({keys::PgUp}).Check(at(pageRows));
    s.Keys({keys::PgUp}).Check(at(0));
    s.Keys({keys::Down}).Check(at(1));
    s.Keys({keys::Up}).Check(at(0));
    RunResult r = s.Run();
    ASSERT_TRUE(r.scriptEnded);
    EXPECT_EQ(s.console().PendingSteps(), 0u);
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
