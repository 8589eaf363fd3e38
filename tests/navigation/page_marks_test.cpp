// The marks drawn over the page: the other matches of the last search in the
// palette's function-key colour with the current match in its own, up to nine
// marked words in their own colours on every page, words taken off again,
// the oldest giving way, and a clear that takes every mark off.
#include "navigation/page_marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chrome/attributes.h"
#include "files/file_window.h"
#include "navigation/search_engine.h"
#include "navigation/search_show.h"
#include "support/session.h"
#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta::test {
namespace {

void SetSearch(Viewer& v, const std::string& text) {
    std::memset(v.settings.searchText, 0, sizeof v.settings.searchText);
    std::memcpy(v.settings.searchText, text.data(), text.size());
    v.settings.optMatchCase = kOff;
    v.settings.optWholeWords = kOff;
    v.settings.optMask = kOff;
}

void Mark(Viewer& v, const std::string& word) {
    SetSearch(v, word);
    MarkWordCommand(v);
}

uint8_t AttrAt(ViewerHarness& h, int textRow, int col) { return h.console().Cells()[(textRow + 1) * 80 + col].attr; }

TEST(PageMarks, NothingMarkedLeavesThePageAsBuilt) {
    ViewerHarness h("alpha beta gamma\n");
    ApplyOptions(h.v(), ViewOptions{});
    ShowAt(h.v(), 0);
    for (int col = 0; col < 16; ++col) EXPECT_EQ(AttrAt(h, 0, col), h.v().attrs.TextAttr) << col;
}

TEST(PageMarks, ThreeWordsInTheirColoursOnEveryPage) {
    std::string text = "alpha beta gamma delta\n";
    for (int i = 0; i < 60; ++i) text += "line\n";
    text += "gamma at the end, Alpha too\n";
    ViewerHarness h(text);
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    ShowAt(v, 0);
    Mark(v, "alpha");
    Mark(v, "gamma");
    Mark(v, "delta");
    ASSERT_EQ(v.search.marks.count, 3);
    const uint8_t text0 = v.attrs.TextAttr;
    for (int col = 0; col < 5; ++col) EXPECT_EQ(AttrAt(h, 0, col), MarkedWordAttr(0)) << col;
    EXPECT_EQ(AttrAt(h, 0, 5), text0);
    for (int col = 6; col < 10; ++col) EXPECT_EQ(AttrAt(h, 0, col), text0) << col;  // beta is not marked
    for (int col = 11; col < 16; ++col) EXPECT_EQ(AttrAt(h, 0, col), MarkedWordAttr(1)) << col;
    for (int col = 17; col < 22; ++col) EXPECT_EQ(AttrAt(h, 0, col), MarkedWordAttr(2)) << col;
    // Another page: the marks follow, case ignored as the search had it.
    ShowAt(v, text.find("gamma at"));
    EXPECT_EQ(AttrAt(h, 0, 0), MarkedWordAttr(1));
    EXPECT_EQ(AttrAt(h, 0, 18), MarkedWordAttr(0));  // "Alpha"
    EXPECT_EQ(AttrAt(h, 0, 5), text0);
    // The same word again takes its mark off; the others keep their colours.
    ShowAt(v, 0);
    Mark(v, "gamma");
    EXPECT_EQ(v.search.marks.count, 2);
    EXPECT_EQ(AttrAt(h, 0, 11), text0);
    EXPECT_EQ(AttrAt(h, 0, 0), MarkedWordAttr(0));
    EXPECT_EQ(AttrAt(h, 0, 17), MarkedWordAttr(1));
    ClearMarksCommand(v);
    EXPECT_EQ(v.search.marks.count, 0);
    EXPECT_EQ(AttrAt(h, 0, 0), text0);
}

TEST(PageMarks, TheWordUnderThePointerIsMarkedBeforeTheSearchString) {
    ViewerHarness h("first second third\n");
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    SetSearch(v, "first");
    v.startup.mousePresent = true;
    h.console().SetMousePresent(true);
    ShowAt(v, 0);
    h.console().MouseMoveTo(8, 1);  // on "second"
    MarkWordCommand(v);
    ASSERT_EQ(v.search.marks.count, 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(v.search.marks.text[0]), v.search.marks.length[0]), "second");
    for (int col = 6; col < 12; ++col) EXPECT_EQ(AttrAt(h, 0, col), MarkedWordAttr(0)) << col;
    EXPECT_EQ(AttrAt(h, 0, 0), v.attrs.TextAttr);
}

TEST(PageMarks, TheTenthWordTakesThePlaceOfTheFirst) {
    ViewerHarness h("w0 w1 w2 w3 w4 w5 w6 w7 w8 w9\n");
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    ShowAt(v, 0);
    for (int i = 0; i < 10; ++i) Mark(v, "w" + std::to_string(i));
    EXPECT_EQ(v.search.marks.count, kMarkedWordSlots);
    EXPECT_EQ(AttrAt(h, 0, 0), v.attrs.TextAttr);  // w0 gave way
    EXPECT_EQ(AttrAt(h, 0, 3), MarkedWordAttr(0));  // w1 is the oldest now
    EXPECT_EQ(AttrAt(h, 0, 27), MarkedWordAttr(8));  // w9 the newest
}

TEST(PageMarks, TheOtherMatchesOfTheSearchAreMarkedQuieterThanTheCurrentOne) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += "a needle in line " + std::to_string(i) + "\n";
    ViewerHarness h(text);
    Viewer& v = h.v();
    ApplyOptions(v, ViewOptions{});
    SetSearch(v, "needle");
    SearchPattern p;
    ASSERT_TRUE(PrepareFromSettings(v, p));
    v.view.topPos = 0;
    LoadBlockAt(v.file, v.system, 0);
    FilePos m = 0;
    ASSERT_EQ(RunSearch(v, p, 0, m), SearchOutcome::Found);
    ShowFoundMatch(v, m, MatchLength(v, p, m));
    ASSERT_EQ(v.view.topPos, 0u);
    const uint8_t quiet = static_cast<uint8_t>((v.attrs.TextAttr & 0xF0) | (v.settings.palette[kFunctionKey] & 0x0F));
    // The current match in the found colour, the others quieter.
    EXPECT_EQ(AttrAt(h, 0, 2) >> 4, v.settings.palette[2]);
    EXPECT_EQ(AttrAt(h, 0, 2) & 0x0F, v.attrs.TextAttr & 0x0F);
    for (int row = 1; row < 5; ++row) {
        for (int col = 2; col < 8; ++col) EXPECT_EQ(AttrAt(h, row, col), quiet) << row << " " << col;
        EXPECT_EQ(AttrAt(h, row, 8), v.attrs.TextAttr) << row;
    }
    // The clear takes them off until the next search.
    ClearMarksCommand(v);
    EXPECT_EQ(AttrAt(h, 1, 2), v.attrs.TextAttr);
}

TEST(PageMarks, TheKeysMarkAndClear) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "one two three\n");
    SetSearch(s.viewer(), "two");
    uint8_t marked = 0, cleared = 0;
    s.Keys({ScanKey(Scan::M, 'm')});
    s.Check([&](VirtualConsole& c) { marked = c.Cells()[80 + 4].attr; });
    s.Keys({ScanKey(Scan::U, 'u')});
    s.Check([&](VirtualConsole& c) { cleared = c.Cells()[80 + 4].attr; });
    s.Run();
    EXPECT_EQ(marked, MarkedWordAttr(0));
    EXPECT_EQ(cleared, s.viewer().attrs.TextAttr);
}

}  // namespace
}  // namespace morlanta::test
