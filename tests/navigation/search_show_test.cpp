#include "navigation/search_show.h"

#include <gtest/gtest.h>

#include <cstring>

#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

// Searches the settings' string from the top of the file and shows the match.
FilePos FindAndShow(ViewerHarness& h, const char* pattern) {
    Viewer& v = h.v();
    std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
    std::memcpy(v.settings.searchText, pattern, std::strlen(pattern));
    SearchPattern p;
    EXPECT_TRUE(PrepareFromSettings(v, p));
    v.view.topPos = 0;
    LoadBlockAt(v.file, v.system, 0);
    FilePos m = 0;
    EXPECT_EQ(RunSearch(v, p, 0, m), SearchOutcome::Found);
    ShowFoundMatch(v, m, p.length);
    return m;
}

uint8_t Background(ViewerHarness& h, int col, int row) { return h.console().AttrAt(col, row) >> 4; }

TEST(SearchShow, TheMatchStandsOnTheThirdLineWithItsBackground) {
    ViewerHarness h(NumberedLines(100));
    // "line 1".."line 9" take 7 bytes, the others 8: "ne 50" is at 63 + 40 * 8 + 2.
    FilePos m = FindAndShow(h, "ne 50");
    ASSERT_EQ(m, 385u);
    Viewer& v = h.v();
    // The first step up reaches the start of the match's line, two more make
    // it the third line: "line 48" starts the page.
    EXPECT_EQ(v.view.topPos, 367u);
    EXPECT_EQ(h.Row(3).substr(0, 7), "line 50");
    uint8_t found = v.settings.palette[2], text = v.settings.palette[0];
    for (int c = 2; c < 7; ++c) EXPECT_EQ(Background(h, c, 3), found) << c;
    EXPECT_EQ(Background(h, 1, 3), text);
    EXPECT_EQ(Background(h, 7, 3), text);
    EXPECT_EQ(Background(h, 2, 2), text);
    EXPECT_TRUE(v.view.matchShown);
    EXPECT_TRUE(v.search.lastSearchFound);
    EXPECT_EQ(v.search.continuePos, m + 1);
    EXPECT_EQ(v.search.foundEnd, m + 5);
}

TEST(SearchShow, ACutLineIsScrolledUntilTheMatchShows) {
    std::string text = "short\n" + std::string(300, 'x') + "needle" + std::string(50, 'y') + "\n";
    ViewerHarness h(text);
    h.v().settings.wrap = kOff;
    FindAndShow(h, "needle");
    Viewer& v = h.v();
    EXPECT_GT(v.view.columnOffset, 0);
    EXPECT_EQ(v.view.columnOffset % 20, 0);
    // The match is on the screen, marked.
    std::string row = h.Row(2);
    size_t at = row.find("needle");
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_EQ(Background(h, static_cast<int>(at), 2), v.settings.palette[2]);
}

TEST(SearchShow, AMatchAtTheEndOfTheFileIsMarkedToItsLastByte) {
    ViewerHarness h("first line\nthe end");
    FindAndShow(h, "end");
    EXPECT_EQ(h.v().search.foundEnd, 17u);  // one less: the match reaches the end of the file
    EXPECT_EQ(Background(h, 6, 2), h.v().settings.palette[2]);
    EXPECT_EQ(Background(h, 4, 2), h.v().settings.palette[2]);
    EXPECT_EQ(Background(h, 3, 2), h.v().settings.palette[0]);
}

}  // namespace
}  // namespace morlanta::test
